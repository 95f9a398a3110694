// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader in the browser is told. The browser's screen readers (ChromeVox on a
// Chromebook, VoiceOver on an iPad) read the page's accessibility tree, and the program's
// window is a canvas. Qt 6.8's own description of its widgets in the page gives line edits no
// name (it writes the accessible name into an HTML "name" attribute) and no value, labels as
// unnamed read-only text boxes, message boxes as neither dialogs nor alerts, no announcements,
// and it never follows the focus; and it starts only once a hidden English button is pressed.
// So the browser's program describes itself: every change Qt's accessibility reports (the same
// events Orca is sent on Linux) makes this file hand the page (page.js, `lecteur`) a snapshot of
// the shown windows' accessible trees, the control that has the focus, and each announcement;
// the page keeps the description under the window, in French, with roles, names,
// descriptions, values and states, the focus followed, announcements in a live region, and a
// screen reader's "press" on a button sent back here. Linked into the browser's program alone.
#include <QAccessible>
#include <QAccessibleAnnouncementEvent>
#include <QAccessibleInterface>
#include <QApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

using emscripten::val;

// The page's part, if the page has one (the program also runs in test pages of its own).
val Lecteur() {
    return val::global("window")["tibranokLecteur"];
}

QString RoleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
        return QStringLiteral("button");
    case QAccessible::CheckBox:
        return QStringLiteral("checkbox");
    case QAccessible::EditableText:
        return QStringLiteral("textbox");
    case QAccessible::StaticText:
        return QStringLiteral("text");
    case QAccessible::Grouping:
        return QStringLiteral("group");
    case QAccessible::Dialog:
    case QAccessible::AlertMessage:
        return QStringLiteral("alertdialog");
    case QAccessible::Window:
        return QStringLiteral("window");
    case QAccessible::ToolTip:
        return QStringLiteral("tooltip");
    default:
        return QString();
    }
}

QJsonObject Describe(QAccessibleInterface* iface) {
    QJsonObject node;
    const QAccessible::State state = iface->state();
    node[QStringLiteral("id")] = QString::number(QAccessible::uniqueId(iface));
    if (const QObject* object = iface->object()) {
        node[QStringLiteral("object")] = object->objectName(); // for the site's check
    }
    node[QStringLiteral("role")] = RoleName(iface->role());
    node[QStringLiteral("name")] = iface->text(QAccessible::Name);
    node[QStringLiteral("description")] = iface->text(QAccessible::Description);
    if (iface->role() == QAccessible::EditableText) {
        node[QStringLiteral("value")] = iface->text(QAccessible::Value);
        node[QStringLiteral("readOnly")] = bool(state.readOnly);
    }
    if (state.checkable) {
        node[QStringLiteral("checked")] = bool(state.checked);
    }
    node[QStringLiteral("disabled")] = bool(state.disabled);
    node[QStringLiteral("hidden")] = bool(state.invisible);
    const QRect rect = iface->rect();
    node[QStringLiteral("rect")] = QJsonArray{rect.x(), rect.y(), rect.width(), rect.height()};
    QJsonArray children;
    for (int i = 0; i < iface->childCount(); ++i) {
        if (QAccessibleInterface* child = iface->child(i)) {
            children.append(Describe(child));
        }
    }
    node[QStringLiteral("children")] = children;
    return node;
}

// The shown windows, the main window first, each box above the window it belongs to.
QJsonArray Windows() {
    QJsonArray windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible()) {
            continue;
        }
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget)) {
            QJsonObject window = Describe(iface);
            window[QStringLiteral("modal")] = widget->isModal();
            if (widget->isModal()) {
                windows.append(window);
            } else {
                windows.insert(0, window);
            }
        }
    }
    return windows;
}

class Description : public QObject {
public:
    void Notify(QAccessibleEvent* event) {
        if (event->type() == QAccessible::Announcement) {
            const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
            if (!Lecteur().isUndefined()) {
                Lecteur().call<void>("announce", announcement->message().toStdString());
            }
            return;
        }
        if (event->type() == QAccessible::Focus) {
            // A focus change is handed over at once: Qt gives its text input the browser's focus
            // just after it, and the browser tells a reader what that input names as it takes
            // the focus (Orca in Firefox would take it for the page's own box, and stay in its
            // browse mode). Qt is done with the widgets by then.
            Send();
            return;
        }
        // Every other change: the page's description is made again once Qt is done with it
        // (several changes come together, and a widget may be half-made when one is sent).
        Schedule();
    }

    void Schedule() {
        if (!pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(this, &Description::Send, Qt::QueuedConnection);
        }
    }

    void Send() {
        pending_ = false;
        if (Lecteur().isUndefined()) {
            return;
        }
        QJsonObject snapshot;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        snapshot[QStringLiteral("screen")] =
            QJsonArray{screen.x(), screen.y(), screen.width(), screen.height()};
        snapshot[QStringLiteral("windows")] = Windows();
        QString focus;
        if (QWidget* widget = QApplication::focusWidget()) {
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget)) {
                focus = QString::number(QAccessible::uniqueId(iface));
            }
        }
        snapshot[QStringLiteral("focus")] = focus;
        Lecteur().call<void>("describe",
                             QJsonDocument(snapshot).toJson(QJsonDocument::Compact).toStdString());
    }

private:
    bool pending_ = false;
};

Description* description = nullptr;

void Notify(QAccessibleEvent* event) {
    if (description != nullptr) {
        description->Notify(event);
    }
}

// The control the page names by its id, if it is in the learner's reach: while a box is open
// the window takes no other input, from a screen reader neither.
QAccessibleInterface* InReach(const std::string& id) {
    bool ok = false;
    const auto unique = static_cast<QAccessible::Id>(QString::fromStdString(id).toUInt(&ok));
    QAccessibleInterface* iface = ok ? QAccessible::accessibleInterface(unique) : nullptr;
    const auto* widget = iface != nullptr ? qobject_cast<const QWidget*>(iface->object()) : nullptr;
    const QWidget* modal = QApplication::activeModalWidget();
    if (widget == nullptr || (modal != nullptr && !modal->isAncestorOf(widget))) {
        return nullptr;
    }
    return iface;
}

// A screen reader's "press" on the description of a button or the check box.
void Press(const std::string& id) {
    QAccessibleInterface* iface = InReach(id);
    if (iface == nullptr || iface->actionInterface() == nullptr) {
        return;
    }
    const QStringList actions = iface->actionInterface()->actionNames();
    for (const QString& action :
         {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()}) {
        if (actions.contains(action)) {
            iface->actionInterface()->doAction(action);
            return;
        }
    }
}

// A screen reader put its focus on the description of a control: the control takes the
// program's focus, as a click would give it.
void Focus(const std::string& id) {
    QAccessibleInterface* iface = InReach(id);
    auto* widget = iface != nullptr ? qobject_cast<QWidget*>(iface->object()) : nullptr;
    if (widget != nullptr && widget->focusPolicy() != Qt::NoFocus) {
        widget->setFocus(Qt::OtherFocusReason);
    }
}

void DescribeToThePage() {
    description = new Description;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        delete description;
        description = nullptr;
    });
    QAccessible::installUpdateHandler(&Notify);
    QAccessible::setActive(true);
    if (!Lecteur().isUndefined()) {
        Lecteur().call<void>("start", val::module_property("tibranokPress"),
                             val::module_property("tibranokFocus"));
    }
    description->Schedule(); // the window as it first shows
}

} // namespace

EMSCRIPTEN_BINDINGS(tibranok_screen_reader) {
    emscripten::function("tibranokPress", &Press);
    emscripten::function("tibranokFocus", &Focus);
}

Q_COREAPP_STARTUP_FUNCTION(DescribeToThePage)
