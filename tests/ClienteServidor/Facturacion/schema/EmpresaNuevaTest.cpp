// What a company created today starts with: the normal-model 2008 annual-accounts layouts beside the
// small-firm ones, and the VAT rates in force since September 2012.
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>
#include <string>

#include "ContabilidadPrueba.h"
#include "EsquemaPrueba.h"

namespace {

using pruebas::EmpresaContable;

// The layout lines of a kind in order: "Tipo|ActivoPasivo|SubTotal|Denominacion|Epigrafe|cells".
QStringList Lineas(EmpresaContable& e, const char* tipo) {
    QString celdas;
    for (int c = 1; c <= 30; ++c) celdas += QStringLiteral(" || ' ' || TrimM( C%1 )").arg(c, 2, 10, QLatin1Char('0'));
    QStringList l;
    for (const QStringList& f :
         e.filas(QStringLiteral("select Tipo, ActivoPasivo, SubTotal, Denominacion, Epigrafe, ''%1"
                                " from CuentasAnuales where Tipo = '%2' order by Primario")
                     .arg(celdas, QLatin1String(tipo))))
        l << f.mid(0, 5).join('|') + '|' + f.value(5).simplified();
    return l;
}

QString Campo(const QString& linea, int n) { return linea.section('|', n, n); }
QStringList Celdas(const QString& linea) { return Campo(linea, 5).split(' ', Qt::SkipEmptyParts); }

}  // namespace

TEST(EmpresaNueva, ModelosNormalesDeBalanceYPerdidasYGanancias) {
    EmpresaContable e;
    const QStringList bn = Lineas(e, "BN");
    const QStringList pn = Lineas(e, "PN");
    EXPECT_EQ(bn.size(), 126);
    EXPECT_EQ(pn.size(), 58);
    // The small-firm layouts stay as they were.
    EXPECT_EQ(e.valor("select count(*) from CuentasAnuales where Tipo in ('BP', 'PP')"), "80");

    // Lines of the reference model; captions that the model repeats under several headings carry
    // their heading, since amounts are written back by caption.
    for (const char* esperada :
         {"BN|AC|E10|1. Clientes por ventas y prestaciones de servicios||4300 4304 4309 4310 4311 4312 4315 432 435 "
          "436 437 490 4935",
          "BN|AC|E11|5. Otros activos financieros (grupo, c/p)||5353 5354 5523 5524",
          "BN|PA|E16|1. Capital escriturado||100 101 102", "BN|PA|E16|VII. Resultado del ejercicio||129",
          "BN|PA|E43|5. Otros pasivos financieros (deudas a c/p)||1034 1044 190 192 194 5090 5091 5095 5115 5135 5145 "
          "521 522 523 525 526 528 550 551 5525 5530 5532 555 5565 5566 560 561 569",
          "BN|PA|E40|IV. Deudas con empresas del grupo y asociadas a corto plazo||5103 5104 5113 5114 5123 5124 5133 "
          "5134 5143 5144 5523 5524 5563 5564",
          "PN||E08|a) Servicios exteriores||620 621 622 623 624 625 626 627 628 629",
          "PN||E14|a) Deterioros y pérdidas||696 697 698 699 796 797 798 799",
          "PN|||A.4) RESULTADO DEL EJERCICIO PROCEDENTE DE OPERACIONES CONTINUADAS (A.3 + 19)|E19|6 7"})
        EXPECT_TRUE(bn.contains(esperada) || pn.contains(esperada)) << esperada;

    // The side changes at "Patrimonio Neto y Pasivo", with the two total lines at the end of each.
    const qsizetype pasivo = bn.indexOf("BN|PA||Patrimonio Neto y Pasivo||");
    ASSERT_GT(pasivo, 0);
    EXPECT_EQ(bn[pasivo - 1], "BN|AC||Total Activo( A+B )||");
    EXPECT_EQ(bn.last(), "BN|PA||Total Patrimonio Neto y Pasivo( A+B+C )||");
    for (qsizetype i = 0; i < bn.size(); ++i)
        EXPECT_EQ(Campo(bn[i], 1), i < pasivo ? "AC" : "PA") << bn[i].toStdString();
    EXPECT_EQ(bn.filter("resultado del ejercicio", Qt::CaseInsensitive).size(), 1);
}

// Each account of the chart is in one line of its statement, and that line counts in one of the
// statement's top subtotals (the member codes of their steps), on its own side of the balance.
// Only the accounts that the balance moves to the side of their balance sit in two lines.
TEST(EmpresaNueva, CadaCuentaDelPlanEnUnaLineaQueSumaEnUnTotal) {
    EmpresaContable e;
    const auto codigos = [](std::initializer_list<const char*> l) {
        QSet<QString> s;
        for (const char* c : l) s << QString::fromLatin1(c);
        return s;
    };
    const QMap<QString, QSet<QString>> pasos{
        {"BN|AC|E01", codigos({"E01", "E02", "E03", "E04", "E05", "E06"})},
        {"BN|AC|E08", codigos({"E08", "E09", "E10", "E11", "E12", "E13", "E14"})},
        {"BN|PA|E15",
         codigos({"E15", "E16", "E17", "E19", "E21", "E22", "E23", "E24", "E25", "E27", "E28", "E281", "E29"})},
        {"BN|PA|E30", codigos({"E30", "E31", "E32", "E33", "E34", "E35"})},
        {"BN|PA|E40", codigos({"E40", "E43", "E45"})},
        {"PN||E01",
         codigos({"E02", "E05", "E06", "E07", "E08", "E12", "E13", "E15", "E16", "E17", "E18", "E20", "E21"})},
        {"PN||E13", codigos({"E14", "E15", "E16", "E17", "E18", "E20"})},
    };
    QMap<QString, QList<QStringList>> detalle;  // kind -> cells of each detail line
    for (const char* tipo : {"BN", "PN"}) {
        for (const QString& l : Lineas(e, tipo)) {
            if (Campo(l, 4).isEmpty() && !Celdas(l).isEmpty()) {
                detalle[tipo] << Celdas(l);
                if (Campo(l, 3) == "19. Impuestos sobre beneficios") continue;
                int totales = 0;
                for (auto p = pasos.begin(); p != pasos.end(); ++p)
                    if (p.key().startsWith(Campo(l, 0) + '|' + Campo(l, 1) + '|') && p.value().contains(Campo(l, 2)))
                        ++totales;
                EXPECT_EQ(totales, 1) << l.toStdString();
            } else if (QLatin1String(tipo) == QLatin1String("BN")) {
                // A heading with accounts of its own would count twice in the totals of its side.
                EXPECT_TRUE(Celdas(l).isEmpty()) << l.toStdString();
            }
        }
    }

    const QSet<QString> dosLados{"551", "5525", "5523", "5524"};
    int vistas = 0;
    for (const QStringList& f :
         e.filas("select Codigo from NuevoPlan where char_length( Codigo ) >= 3 and Codigo < '8'")) {
        const QString cuenta = f.value(0);
        const QString tipo = cuenta < "6" ? "BN" : "PN";
        bool debajo = false;
        const int lineas = pruebas::LineasConCuenta(cuenta, detalle[tipo], debajo);
        if (lineas == 0 && debajo) continue;
        EXPECT_EQ(lineas, dosLados.contains(cuenta) ? 2 : 1) << cuenta.toStdString();
        ++vistas;
    }
    EXPECT_GT(vistas, 650);
}

TEST(EmpresaNueva, IvaYRecargosEnVigorDesdeSeptiembre2012) {
    EmpresaContable e;
    QStringList tipos;
    for (const QStringList& f :
         e.filas("select Upper( CodigoItem ), ValorItem from Configuracion where Upper( Usuario ) = 'SYSDBA'"
                 " and Upper( CodigoItem ) in ( 'IVA1', 'IVA2', 'IVA3', 'RECARGO1', 'RECARGO2', 'RECARGO3' )"
                 " order by 1"))
        tipos << f.join('=');
    EXPECT_EQ(tipos, (QStringList{"IVA1=10", "IVA2=21", "IVA3=4", "RECARGO1=1.4", "RECARGO2=5.2", "RECARGO3=0.5"}));
}
