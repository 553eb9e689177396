/*
 * Shows a modal information box with the stored caption and one OK button, over whichever window
 * is active.
 */
#include "toolkit/messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

QtMessageBox::QtMessageBox(QString caption) : caption_(std::move(caption)) {
}

void QtMessageBox::Show(const QString& text) {
    QMessageBox box(QMessageBox::Information, caption_, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

} // namespace platform
