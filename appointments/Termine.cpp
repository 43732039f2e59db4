// Termine – appointments engine.
