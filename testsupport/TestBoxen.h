// TestBoxen – message boxes as the user meets them: while an instance lives,
// every message box of the dialog service is the real modal box of the
// widget backend, run in its own event loop (exec()), and a timer answers it
// with the next queued answer by a mouse click on that button, once the box
// is shown and its loop runs. What a window does while such a box is open
// (events that wait behind it, a window that is inactive meanwhile) happens
// as in the running program, which a scripted answer never shows.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class QTimer;

class TestBoxen : public QObject
{
public:
    // antworten: the answers (Dialog::OK, Dialog::No, ...), one a box, in
    // order. A box beyond them fails the running test and is closed.
    explicit TestBoxen(QList<int> antworten);
    ~TestBoxen() override;
    TestBoxen(const TestBoxen &) = delete;
    TestBoxen &operator=(const TestBoxen &) = delete;

    // The texts of the boxes answered, oldest first.
    QStringList beantwortet() const { return m_beantwortet; }
    int offeneAntworten() const { return int(m_antworten.size()); }

private:
    void antworten();

    QList<int> m_antworten;
    QStringList m_beantwortet;
    QTimer *m_takt = nullptr;
};
