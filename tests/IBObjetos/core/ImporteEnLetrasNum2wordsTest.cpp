// The amounts in words of cheques and promissory notes read as an independent Spanish speller
// (Debian's python3-num2words) reads them, on a table of amounts: the frame, the case, the accents
// and the printed blanks aside.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include "IBObjetos/core/ImporteEnLetras.h"

namespace {

QString Normaliza(QString t) {
    t = t.toLower().normalized(QString::NormalizationForm_D);
    t.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036f}]")));
    t.replace(QRegularExpression(QStringLiteral("[-.]")), QStringLiteral(" "));
    t = t.simplified();
    // The speller writes "con cero céntimos" and "cero euros"; the documents leave them out.
    t.remove(QStringLiteral(" con cero centimos"));
    if (t.startsWith(QLatin1String("cero euros"))) t.remove(0, 5);
    // One euro and one cent are singular for the speller, plural on the documents.
    t.replace(QRegularExpression(QStringLiteral("\\beuro\\b")), QStringLiteral("euros"));
    t.replace(QRegularExpression(QStringLiteral("\\bcentimo\\b")), QStringLiteral("centimos"));
    return t.simplified();
}

TEST(ImporteEnLetras, ComoLoLeeOtroDeletreador) {
    const QStringList importes{"1234.56", "100.00",    "21.50",     "15016.00",     "1.01",
                               "0.50",    "71.00",     "501.01",    "1000000.00",   "2001001.99",
                               "200000.00", "16.00",   "999999999.99", "12345678.90", "30.30"};
    const QString guion = QStringLiteral("import sys\nfrom num2words import num2words\n"
                                     "for a in sys.argv[1:]:\n"
                                     "    print(num2words(float(a), lang='es', to='currency', currency='EUR'))\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), guion} + importes);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        GTEST_SKIP() << "sin python3-num2words: " << p.readAllStandardError().toStdString();
    const QStringList leidos = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(leidos.size(), importes.size());
    for (qsizetype i = 0; i < importes.size(); ++i)
        EXPECT_EQ(Normaliza(ImporteEnLetras::CifraEnLetras(importes[i].toDouble())).toStdString(),
                  Normaliza(leidos[i]).toStdString())
            << importes[i].toStdString();
}

}  // namespace
