// leer_prozess – the floor of every whole process here: a program that links
// QtCore (and with it ICU, glib, pcre2, zstd and the rest) and does nothing.
// For the whole-process comparison with remind (bench/prozess_vergleich.py):
// no path of ours can start faster than this.
int main()
{
    return 0;
}
