#pragma once

#include "core/printer.h"

namespace platform {

// The toolkit's message box: a text, an OK button, over the window that is active.
class QtMessageBox final : public MessageBox {
public:
    explicit QtMessageBox(QString caption);
    void Show(const QString& text) override;

private:
    QString caption_;
};

} // namespace platform
