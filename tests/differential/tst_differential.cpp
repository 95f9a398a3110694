// SPDX-License-Identifier: GPL-3.0-or-later
// Every case of the differential corpus, computed by this build and compared, to the last bit
// and character, with what the x87 unit computed when the corpus was written.
#include "corpus.h"

#include <QFile>
#include <QTest>

#include <sstream>

// Replays the corpus, read from a Qt resource, through corpus::Compute, with one test row per kind
// of case. Each row reads the whole file again, keeps the lines that start with its kind, and
// compares their last field with what the fields between give. Mismatches are counted rather than
// ending the run, so a failure tells how many cases differ.
class TestDifferential : public QObject {
    Q_OBJECT

private slots:
    void sameAsTheUnit_data();
    void sameAsTheUnit();
};

void TestDifferential::sameAsTheUnit_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"read", "write", "multiply", "divide", "quotient", "equivalent"}) {
        QTest::newRow(kind) << QString(kind);
    }
}

void TestDifferential::sameAsTheUnit() {
    QFETCH(QString, kind);
    QFile file(":/differential/extended-corpus.txt");
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::istringstream lines(file.readAll().toStdString());
    const std::string wanted = kind.toStdString();
    int cases = 0;
    int differences = 0;
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> fields = corpus::Fields(line);
        if (fields.front() != wanted) {
            continue;
        }
        ++cases;
        const corpus::Case run = corpus::Run(fields);
        if (run.actual != run.expected && ++differences <= 10) {
            qWarning("%s: gives '%s', the unit gave '%s'", line.substr(0, 300).c_str(),
                     run.actual.c_str(), run.expected.c_str());
        }
    }
    QVERIFY2(cases > 0, "the corpus holds no case of this kind");
    QCOMPARE(differences, 0);
}

QTEST_APPLESS_MAIN(TestDifferential)
#include "tst_differential.moc"
