// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QPushButton;

namespace ui {

// What differs between Qt lines in how a screen reader is told things. The build chooses one
// file for the Qt it builds against: screenreader_qt68.cpp from Qt 6.8 on, screenreader_qt64.cpp
// before it; each says why. The same choice gives EmptyBox (emptybox.h).

// Says a short text to a screen reader at once, wherever the focus is. It takes no room, no
// focus and no click, and paints nothing.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* window);
    void Announce(const QString& text);

private:
    void KeepOutOfTheWay() {
        setObjectName(QStringLiteral("announcer"));
        setGeometry(0, 0, 0, 0);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
};

// Gives "Nouveau calcul", which moves the focus to the first box itself, the focus policy under
// which a screen reader hears the new exercise after a click.
void SetNewExerciseFocusPolicy(QPushButton* button);

// Makes CONTROL a new object to a screen reader, which then reads its name and description as
// they are now when it takes the focus, rather than as it last read them. For a control whose
// description changes as it takes the focus (the first box, with a new exercise).
void MakeAnewForReaders(QWidget* control);

} // namespace ui
