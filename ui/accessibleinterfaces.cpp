// SPDX-License-Identifier: GPL-3.0-or-later
// The accessible interfaces that take the place of Qt's where a screen reader would misread the
// window with Qt's own.
#include "accessibleinterfaces.h"

#include "jouer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace ui {

namespace {

// The characters of text from startOffset up to endOffset, as a text interface answers.
QString TextBetween(const QString& text, int startOffset, int endOffset) {
    if (startOffset < 0 || startOffset > endOffset) {
        return {};
    }
    return text.mid(startOffset, endOffset - startOffset);
}

// A text of count characters as one run of attributes: every offset, the end included, lies in
// it; any other offset in none. Returns whether the offset lies in the run.
bool InTheOneRun(int offset, int count, int* startOffset, int* endOffset) {
    const bool inside = offset >= 0 && offset <= count;
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? count : -1;
    return inside;
}

// The group box of the window whose frame holds CONTROL, a control of the window's own drawn
// over it (a calculator's boxes), or null. The design places those boxes in the window and the
// group box under them; a reader is told them inside it.
QGroupBox* GroupAround(const QWidget* control) {
    const QWidget* const window = control->parentWidget();
    if (window == nullptr || qobject_cast<const TFm*>(window) == nullptr ||
        qobject_cast<const QGroupBox*>(control) != nullptr) {
        return nullptr;
    }
    for (QObject* sibling : window->children()) {
        auto* const group = qobject_cast<QGroupBox*>(sibling);
        if (group != nullptr && group->geometry().contains(control->geometry())) {
            return group;
        }
    }
    return nullptr;
}

// A widget's children as Qt's interfaces have them: its child widgets that are no windows.
QList<QWidget*> ChildWidgets(const QWidget* widget) {
    QList<QWidget*> children;
    for (QObject* child : widget->children()) {
        auto* const control = qobject_cast<QWidget*>(child);
        if (control != nullptr && !control->isWindow()) {
            children.append(control);
        }
    }
    return children;
}

// An interface whose children are the widgets Children() lists, in its order.
class ListingInterface : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = Children();
        return index >= 0 && index < children.size()
                   ? QAccessible::queryAccessibleInterface(children.at(index))
                   : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child == nullptr ? -1 : static_cast<int>(Children().indexOf(child->object()));
    }

protected:
    virtual QList<QWidget*> Children() const = 0;
};

// A box as an editable text. Work around Qt's own interface for a line edit answering every
// question about text attributes with an empty run (from the offset to the same offset): Orca
// then takes the text for one character shorter than it is, and reads a box holding "60" as
// "6", "8" as nothing and a product of "42" as "4". Here the whole text is one run, which also
// carries the language of the box, so that a reader can pick a voice for it whatever the
// desktop's language. Qt's interface (QAccessibleLineEdit) is private API, so it cannot be
// derived from to mend its attributes alone: the whole text interface is written here.
class BoxInterface : public QAccessibleWidget,
                     public QAccessibleTextInterface,
                     public QAccessibleEditableTextInterface {
public:
    explicit BoxInterface(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // A calculator's box is in its group, as the group box holds it.
    QAccessibleInterface* parent() const override {
        if (QGroupBox* const group = GroupAround(widget())) {
            return QAccessible::queryAccessibleInterface(group);
        }
        return QAccessibleWidget::parent();
    }

    QString text(QAccessible::Text t) const override {
        // Every box shows its text as typed (no password echo).
        return t == QAccessible::Value ? Box()->text() : QAccessibleWidget::text(t);
    }

    // A read-only box (a calculator's result) takes no text from a screen reader either.
    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) {
            if (!Box()->isReadOnly()) {
                Box()->setText(text);
            }
        } else {
            QAccessibleWidget::setText(t, text);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Box()->isReadOnly();
        state.editable = !state.readOnly;
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (t == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // Selection: a line edit has at most one.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Box()->hasSelectedText()) {
            *startOffset = Box()->selectionStart();
            *endOffset = *startOffset + static_cast<int>(Box()->selectedText().size());
        }
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            Box()->deselect();
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            Box()->setSelection(startOffset, endOffset - startOffset);
        }
    }

    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override {
        return TextBetween(Box()->text(), startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(Box()->text().size()); }

    // An offset of -2 stands for the caret.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override {
        return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), boundaryType,
                                                          startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override {
        return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), boundaryType, startOffset,
                                                         endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override {
        return QAccessibleTextInterface::textAtOffset(AtCaret(offset), boundaryType, startOffset,
                                                      endOffset);
    }

    // Where a character is drawn, for a reader that follows the mouse or shows what it reads.
    // The text starts at the left of the box's contents, vertically centred, as a line edit
    // draws it; a text wider than its box and scrolled sideways is not allowed for.
    QRect characterRect(int offset) const override {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty()) {
            return {};
        }
        QLineEdit* const box = Box();
        QStyleOptionFrame frame;
        frame.initFrom(box);
        frame.lineWidth = box->hasFrame()
                              ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box)
                              : 0;
        const QRect contents = box->style()
                                   ->subElementRect(QStyle::SE_LineEditContents, &frame, box)
                                   .marginsRemoved(box->textMargins());
        const QFontMetrics metrics(box->font());
        constexpr int lineEditMargin = 2; // a line edit's own space before its text
        const QRect rect(contents.left() + lineEditMargin +
                             metrics.horizontalAdvance(box->text().left(offset)),
                         contents.top() + (contents.height() - metrics.height() + 1) / 2,
                         metrics.horizontalAdvance(character), metrics.height());
        return QRect(box->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Box()->cursorPositionAt(Box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Box()->setCursorPosition(endIndex);
        Box()->setCursorPosition(startIndex);
    }

    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        if (!InTheOneRun(offset, characterCount(), startOffset, endOffset)) {
            return {};
        }
        return QStringLiteral("language:%1;").arg(Box()->locale().name().replace(u'_', u'-'));
    }

    void deleteText(int startOffset, int endOffset) override {
        Edit(Box()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString& text) override {
        Edit(Box()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        Edit(Box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }
    void Edit(const QString& text) {
        if (!Box()->isReadOnly()) {
            Box()->setText(text);
        }
    }
    int AtCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

// A message box as an alert whose text is its message. A screen reader reads an alert by its own
// text first, and only without one by the labels in it: Orca 48 then passes over a label of
// fewer than three words, and "Bravo !" would go unsaid (Orca 43 read every label).
class AlertInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AlertInterface(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
    // Both text functions stay callable: the widget's by role, the text interface's by range.
    using QAccessibleWidget::text;

    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                               : QAccessibleWidget::interface_cast(t);
    }

    // The message is read, never selected or edited.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return TextBetween(Message(), startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(Message().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run without attributes: the whole message.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        InTheOneRun(offset, characterCount(), startOffset, endOffset);
        return {};
    }

private:
    QString Message() const { return static_cast<QMessageBox*>(widget())->text(); }
};

// A label of the window, read by its name or else its text, as Qt reads a label. One that shows
// nothing (a number before an exercise is drawn, the sign between two answers) is not presented:
// a reader would stop on a text without a name, and UI Automation lists it as one.
class LabelInterface : public QAccessibleWidget {
public:
    explicit LabelInterface(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return Label()->text();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = state.invisible || Label()->text().isEmpty();
        return state;
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
};

// The program's window, as a window (a widget that is a window is a client area to Qt, "filler"
// to a Linux screen reader, unless it is a main window or a dialog), whose children are its
// controls but those a group box holds.
class WindowInterface : public ListingInterface {
public:
    explicit WindowInterface(QWidget* window) : ListingInterface(window, QAccessible::Window) {}

protected:
    QList<QWidget*> Children() const override {
        QList<QWidget*> children = ChildWidgets(widget());
        children.removeIf([](const QWidget* control) { return GroupAround(control) != nullptr; });
        return children;
    }
};

// A calculator's group box: a group named by its title, holding its own controls and the
// window's boxes drawn over it, from left to right as they are drawn.
class GroupInterface : public ListingInterface {
public:
    explicit GroupInterface(QGroupBox* group) : ListingInterface(group, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return static_cast<QGroupBox*>(widget())->title();
        }
        return QAccessibleWidget::text(t);
    }

protected:
    QList<QWidget*> Children() const override {
        QWidget* const group = widget();
        QList<QWidget*> children = ChildWidgets(group);
        for (QWidget* control : ChildWidgets(group->parentWidget())) {
            if (GroupAround(control) == group) {
                children.append(control);
            }
        }
        const auto left = [group](const QWidget* control) {
            return control->mapTo(group->window(), QPoint(0, 0)).x();
        };
        std::stable_sort(children.begin(), children.end(),
                         [&](const QWidget* a, const QWidget* b) { return left(a) < left(b); });
        return children;
    }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QMessageBox")) {
        return new AlertInterface(static_cast<QMessageBox*>(object));
    }
    if (className == QLatin1String("QLineEdit")) {
        return new BoxInterface(static_cast<QLineEdit*>(object));
    }
    if (className == QLatin1String(TFm::staticMetaObject.className())) {
        return new WindowInterface(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String("QGroupBox") &&
        qobject_cast<TFm*>(static_cast<QWidget*>(object)->parentWidget()) != nullptr) {
        return new GroupInterface(static_cast<QGroupBox*>(object));
    }
    // The window's own labels only: a message box keeps Qt's, for its icon.
    if (className == QLatin1String("QLabel") &&
        qobject_cast<TFm*>(static_cast<QWidget*>(object)->window()) != nullptr) {
        return new LabelInterface(static_cast<QLabel*>(object));
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    QAccessible::installFactory(CreateInterface); // installing it again changes nothing
}

} // namespace ui
