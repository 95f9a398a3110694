// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/lastframe.h"
#include "support/recordingboxes.h"
#include "ui/jouer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// The real window, shown offscreen (or on weston), with recorded boxes. It closes and is
// destroyed as the program's does, once its last frame has been answered (app/lastframe.h).
struct ShownWindow {
    explicit ShownWindow(platform::NumberFormat format = {','})
        : fm(std::make_unique<ui::TFm>(boxes, format)) {
        app::WaitForLastFrameOnClose();
        fm->show();
        if (!QTest::qWaitForWindowExposed(fm.get())) {
            qFatal("the window was not exposed");
        }
    }
    ~ShownWindow() { app::WaitForLastFrame(fm.get()); }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Replaces whatever a box holds by text, typed key by key.
    static void Type(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }

    // Shows a given exercise as "Nouveau calcul" would after drawing it.
    void Show(const engine::ExerciseState& exercise) {
        fm->State() = exercise;
        fm->ShowExercise();
    }

    // Shows exercise, ticks the step box when asked, and types texts into Edit1, Edit2, and so on.
    void Answer(const engine::ExerciseState& exercise, bool step, const QStringList& texts) {
        Show(exercise);
        if (step) {
            Click(fm->more);
        }
        QLineEdit* const boxes[] = {fm->Edit1, fm->Edit2, fm->Edit3, fm->Edit4,
                                    fm->Edit5, fm->Edit6, fm->Edit7, fm->Edit8};
        for (qsizetype i = 0; i < texts.size(); ++i) {
            Type(boxes[i], texts[i]);
        }
    }

    RecordingBoxes boxes;
    std::unique_ptr<ui::TFm> fm;
};
