/*
 * Wraps the desktop's style in a proxy that changes two answers. The toolbar extension arrows,
 * asked for without a style option, come back as icons whose engine asks the base style only when
 * first painted, measured or tested. Alt navigation of the menu bar is always on.
 * InstallProgramStyle installs the proxy once, over a new copy of the current style made from its
 * name.
 */
#include "toolkit/style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace platform {

namespace {

// A standard icon of a style, asked of the style the first time it is drawn or measured.
class DeferredIcon final : public QIconEngine {
public:
    // The style is held by QPointer: if the base style is gone before the first use, Icon() leaves
    // icon_ null instead of asking it.
    DeferredIcon(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }
    QIconEngine* clone() const override { return new DeferredIcon(*this); }

private:
    // Asks the style at most once, even when the answer is a null icon. Every override goes
    // through here, and a clone copies whatever has been read so far.
    const QIcon& Icon() {
        if (!read_) {
            read_ = true;
            if (style_ != nullptr) {
                icon_ = style_->standardIcon(which_);
            }
        }
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    bool read_ = false;
    QIcon icon_;
};

class ProgramStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        // Only calls with no style option are deferred; calls with one go straight to the base
        // style.
        if (option == nullptr && (which == SP_ToolBarHorizontalExtensionButton ||
                                  which == SP_ToolBarVerticalExtensionButton)) {
            return QIcon(new DeferredIcon(baseStyle(), which));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }

    // A lone Alt takes the keyboard to the menu bar, as desktop users expect whatever the
    // desktop's style says.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

} // namespace

void InstallProgramStyle() {
    QStyle* current = QApplication::style();
    // The type check stops a second call from wrapping the proxy in another proxy;
    // QApplication::setStyle takes ownership of the new style.
    if (dynamic_cast<ProgramStyle*>(current) == nullptr) {
        // The desktop's own style (or the one named with -style) underneath.
        QApplication::setStyle(new ProgramStyle(QStyleFactory::create(current->name())));
    }
}

} // namespace platform
