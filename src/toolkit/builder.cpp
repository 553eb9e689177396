// The one builder of window designs: it turns a FormDesign, row by row, into the window's
// controls, in the design's order, and chains the focus order.

#include "core/twips.h"
#include "toolkit/accessibility.h"
#include "toolkit/form.h"
#include "toolkit/formwindow.h"
#include "toolkit/style.h"
#include "toolkit/widgets.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <algorithm>

namespace platform {

namespace {

// F10 takes the keyboard to the menu bar (a lone Alt does too, through the style), and Escape
// there gives it back to the button that had it.
class MenuBarKeys final : public QObject {
public:
    MenuBarKeys(QMenuBar* menu, QWidget* window) : QObject(menu), menu_(menu) {
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
        QObject::connect(f10, &QShortcut::activated, this, [this] { Enter(); });
        // An entry chosen from the keyboard: its window, once closed, leaves the focus where it
        // was before F10.
        QObject::connect(menu, &QMenuBar::triggered, this, [this] { GiveBack(); });
        menu->installEventFilter(this);
    }

private:
    void Enter() {
        for (QAction* action : menu_->actions()) {
            if (action->isVisible() && action->isEnabled()) {
                back_ = QApplication::focusWidget();
                menu_->setActiveAction(action);
                menu_->setFocus(Qt::MenuBarFocusReason);
                return;
            }
        }
    }
    void GiveBack() {
        if (back_ != nullptr && menu_->hasFocus()) {
            menu_->setActiveAction(nullptr);
            back_->setFocus(Qt::MenuBarFocusReason);
        }
        back_ = nullptr;
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && back_ != nullptr) {
            GiveBack();
            return true;
        }
        return false;
    }

    QMenuBar* menu_;
    QPointer<QWidget> back_;
};

bool IsButton(ControlKind kind) {
    return kind == ControlKind::OptionButton || kind == ControlKind::CommandButton;
}

QWidget* MakeWidget(Control& control, QWidget* parent) {
    if (IsButton(control.Kind())) {
        return new ButtonWidget(control, parent);
    }
    return new ControlWidget(control, parent);
}

} // namespace

void Form::Build() {
    InstallProgramStyle();
    // Before anything asks for the window's accessible interface (a title change does, on
    // Qt 6.8): the interface is made once and kept.
    InstallAccessibility();
    auto* window = new FormWindow(*this);
    window_ = window;
    if (design_.dialog) {
        window->setProperty(kDialogProperty, true);
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        QObject::connect(escape, &QShortcut::activated, window, [this] { Unload(); });
    }
    window->setWindowTitle(design_.caption);
    if (design_.icon) {
        window->setWindowIcon(ProgramIcon());
    }

    client_ = new QWidget(window);
    client_->setObjectName(design_.name);
    client_->setProperty(kClientProperty, true);
    client_->setAutoFillBackground(true);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, ToQColor(design_.backColour));
    client_->setPalette(palette);
    window->setCentralWidget(client_);
    client_->installEventFilter(window);

    QMenuBar* menu = nullptr;
    for (const ControlDesign& row : design_.controls) {
        ControlDesign resolved = row;
        if (resolved.font.name.isEmpty()) {
            resolved.font = design_.font;
        }
        auto* control = new Control(resolved, window);
        controls_.push_back(control);
        // Keyed by a view of the control's own name: looking a control up allocates nothing.
        auto& array = byName_[QStringView(control->Name())];
        const auto slot = static_cast<std::size_t>(std::max(0, row.index));
        if (array.size() <= slot) {
            array.resize(slot + 1, nullptr);
        }
        array[slot] = control;

        switch (row.kind) {
        case ControlKind::Timer:
            break;
        case ControlKind::Menu: {
            if (menu == nullptr) {
                // The menus stay in the window, where the design puts them, on every desktop:
                // a desktop's global menu bar would take them away from the child's window.
                // Not asking for one also saves the start-up a call on the session bus (or,
                // without a session bus, the launch of one).
                QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
                menu = window->menuBar();
            }
            if (menu->actions().isEmpty()) {
                new MenuBarKeys(menu, window);
            }
            auto* action = menu->addAction(row.caption);
            control->Attach(action);
            break;
        }
        default: {
            QWidget* parent = client_;
            if (!row.container.name.isEmpty()) {
                Control* box = Find(row.container.name, row.container.index);
                Q_ASSERT_X(box != nullptr && box->Widget() != nullptr, "Form::Build",
                           "a container comes before its controls");
                parent = box->Widget();
            }
            control->Attach(MakeWidget(*control, parent));
            control->OnRaised(&AnnounceStacking);
            break;
        }
        }
    }

    // The focus order of the design, lowest first.
    for (Control* c : controls_) {
        if (c->TabIndex() >= 0 && IsButton(c->Kind())) {
            focusOrder_.push_back(c);
        }
    }
    std::stable_sort(
        focusOrder_.begin(), focusOrder_.end(),
        [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
    for (std::size_t i = 1; i < focusOrder_.size(); ++i) {
        QWidget::setTabOrder(focusOrder_[i - 1]->Widget(), focusOrder_[i]->Widget());
    }

    const int width = TwipsToPixels(design_.scaleWidth);
    const int height = TwipsToPixels(design_.scaleHeight);
    const int menuHeight = menu != nullptr ? menu->sizeHint().height() : 0;
    window->resize(width, height + menuHeight);
    client_->resize(width, height);
}

} // namespace platform
