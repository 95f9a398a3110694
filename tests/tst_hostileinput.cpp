// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile texts in every answer and calculator box: each validation or calculation ends in a
// verdict or an error box, and the window keeps working.
#include "support/fractions.h"
#include "support/testmain.h"
#include "support/window.h"
#include "ui/calculators.h"

#include <QApplication>

namespace {

const QString bravo = QStringLiteral("Bravo !");

} // namespace

class TestHostileInput : public QObject {
    Q_OBJECT

private slots:
    void hostileText_data();
    void hostileText();
    void cleanup();
};

void TestHostileInput::hostileText_data() {
    QTest::addColumn<QString>("text");
    for (const char* text : {"", " ", "07", "+7", "7 ", "1e5000", "-1e-5000", "nan", "inf", "0x",
                             "$", "$100000000", "\t", "1,5", "1.5", "1,5,5", "--1", "1e4932"}) {
        QTest::newRow(text) << QString(text);
    }
    QTest::newRow("arabic-indic seven") << QStringLiteral("\u0667");
    QTest::newRow("full-width seven") << QStringLiteral("\uFF17");
    QTest::newRow("100,000 digits") << "1" + QString(99999, '0');
    QTest::newRow("1 MB") << QString(1 << 20, 'x');
    QTest::newRow("control characters") << QStringLiteral("\u0001\u001b[2J\u007f");
    QTest::newRow("NUL") << QString(QChar(0)) + "1";
    QTest::newRow("emoji") << QStringLiteral("\U0001F600");
    QTest::newRow("markup") << "<b>1</b>";
}

void TestHostileInput::hostileText() {
    QFETCH(QString, text);
    ShownWindow window;
    ui::TFm& fm = *window.fm;
    const auto oneBoxShown = [&] {
        const qsizetype shown = window.boxes.messages.size() + window.boxes.errors.size();
        window.boxes.Clear();
        return shown == 1;
    };

    // First stage, with the step: every box is only ever compared, never converted.
    window.Show(Exercise(1, 3, '+', 1, 6));
    window.Click(fm.more);
    QLineEdit* const answer[] = {fm.Edit1, fm.Edit2, fm.Edit3, fm.Edit4, fm.Edit5, fm.Edit6};
    const QStringList right{"2", "6", "1", "6", "3", "6"};
    for (int hostile = 0; hostile < 6; ++hostile) {
        for (int i = 0; i < 6; ++i) {
            answer[i]->setText(i == hostile ? text : right[i]);
        }
        window.Click(fm.valid);
        QVERIFY(window.boxes.errors.isEmpty());
        QVERIFY(oneBoxShown());
    }

    // Second stage: the boxes are converted and may raise the conversion error.
    window.Show(Exercise(1, 4, '+', 1, 4));
    fm.Edit1->setText("2");
    fm.Edit2->setText("4");
    window.Click(fm.valid);
    QVERIFY(fm.State().simplifying);
    window.boxes.Clear();
    for (QLineEdit* hostile : {fm.Edit3, fm.Edit4}) {
        fm.Edit3->setText("2");
        fm.Edit4->setText("3");
        hostile->setText(text);
        window.Click(fm.valid);
        QVERIFY(oneBoxShown());
    }

    // Calculators: either an error box and the result left as it was, or a result and no box;
    // an empty operand empties the result.
    for (const ui::Calculator* calculator : ui::calculators) {
        QLineEdit* const result = fm.*calculator->result.control;
        for (auto operand : {calculator->first.control, calculator->second.control}) {
            (fm.*calculator->first.control)->setText("2");
            (fm.*calculator->second.control)->setText("2");
            (fm.*operand)->setText(text);
            result->setText("previous");
            window.Click(fm.*calculator->button.control);
            QVERIFY(window.boxes.messages.isEmpty());
            if (text.isEmpty()) {
                QVERIFY(result->text().isEmpty());
                QVERIFY(window.boxes.errors.isEmpty());
            } else if (window.boxes.errors.isEmpty()) {
                QVERIFY(!result->text().isEmpty());
                QVERIFY(result->text() != "previous");
            } else {
                QCOMPARE(window.boxes.errors.size(), 1);
                QCOMPARE(result->text(), "previous");
            }
            window.boxes.Clear();
        }
    }

    // The window still works.
    fm.Edit3->setText("1");
    fm.Edit4->setText("2");
    window.Click(fm.valid);
    QCOMPARE(window.boxes.messages, QStringList{bravo});
}

void TestHostileInput::cleanup() {
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

TIBRANOK_TEST_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"
