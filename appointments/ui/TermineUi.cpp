// TermineUi – windows of the appointments engine.
