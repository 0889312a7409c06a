// The cash-count page driven by its keys: a count typed and Enter gives the counted cash only;
// "Calcula Ventas" computes and saves; a withdrawal typed and Enter leaves the rest and saves; an
// invoiced day asks for the recalculation key and a wrong one changes nothing; the printout's
// figures are the plain sums of the till's tickets; the whole closing walked through the window's
// own buttons, pages and keys.
#include <gtest/gtest.h>

#include <algorithm>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "tests/ClienteServidor/Facturacion/pos/ArqueoCajaFixture.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ImpresoraProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionCierreCaja.h"
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOVENTAS.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/IBQReportFichaGet.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TRolePDF.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"

namespace {

class EmpresaArqueoCajaVentana : public pruebas::DiaDosCajas {
protected:
    void SetUp() override {
        DiaDosCajas::SetUp();
        TAp().CajaUsuario = 1;
        OpVentas().IvaIncluidoLV = QStringLiteral("Si");
        OpVentas().ArticuloACuentaLV = QStringLiteral("ACTA");
    }
    static void teclea(TIBEditGet* e, const QString& texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    double fila(const char* columna) {
        return empresa.numero(QString("select %1 from Caja where NumeroCaja = 1").arg(QLatin1String(columna)));
    }
    double suma(int caja, const char* medio) {
        return empresa.numero(
            QString("select coalesce(sum(TV.TotalIvaIncluido), 0) from CabVentas CV join TotVentas TV on "
                    "TV.Documento = CV.Documento join FormasPago FP on FP.CodigoFormasPago = "
                    "CV.FormaPago where CV.FechaTic = '%1' and CV.Caja = %2 and %3")
                .arg(dia.toString(Qt::ISODate))
                .arg(caja)
                .arg(QString::fromUtf8(medio)));
    }
};

}  // namespace

TEST_F(EmpresaArqueoCajaVentana, RecuentoCalculoYRetirada) {
    THCIERREDIARIOVENTAS w;
    w.resize(900, 700);
    w.show();
    w.CalendarioArqueo->setDate(dia);
    EXPECT_EQ(w.ETotalVentas->text(), QString());

    // A negative count is refused with a word and stays in its box.
    teclea(w.EMonedas[11], QStringLiteral("-2"));
    EXPECT_EQ(mensajes->textos().value(0),
              QStringLiteral("No se Admiten Cantidades Negativas de Monedas o Billetes ..."));
    EXPECT_TRUE(w.ETotalCaja->text().isEmpty());
    w.BCalculaVentas->click();
    EXPECT_EQ(mensajes->textos().size(), 2);
    EXPECT_EQ(empresa.numero("select count(*) from Caja"), 0);

    teclea(w.EMonedas[11], QStringLiteral("2"));  // two notes of 50
    teclea(w.EMonedas[5], QStringLiteral("3"));   // three coins of 0.50
    EXPECT_DOUBLE_EQ(w.ETotalCaja->Valor(), 101.50);
    EXPECT_DOUBLE_EQ(w.EQuedaCaja->Valor(), 0);  // follows at the next computation
    EXPECT_EQ(empresa.numero("select count(*) from Caja"), 0);

    w.BCalculaVentas->click();
    EXPECT_DOUBLE_EQ(w.EQuedaCaja->Valor(), 101.50);
    EXPECT_DOUBLE_EQ(w.EVentasCaja->Valor(), 45.58);
    EXPECT_DOUBLE_EQ(w.EVentasTarjetas->Valor(), 39.20);
    EXPECT_DOUBLE_EQ(w.EDebeCaja->Valor(), 41.33);
    EXPECT_DOUBLE_EQ(w.EDescuadre->Valor(), 60.17);
    EXPECT_DOUBLE_EQ(fila("RealCaja"), 101.50);
    EXPECT_DOUBLE_EQ(fila("CincuentaEuros"), 2);
    const QString captura = pruebas::Captura(w, QStringLiteral("cierre_cuadre_caja"));
    EXPECT_FALSE(captura.isEmpty());

    teclea(w.EImporteRetirado, QStringLiteral("31,5"));
    EXPECT_DOUBLE_EQ(w.EDiaSiguiente->Valor(), 70);
    EXPECT_DOUBLE_EQ(fila("RetiraCaja"), 31.50);
    EXPECT_DOUBLE_EQ(fila("DiaSiguiente"), 70);
    EXPECT_EQ(empresa.numero("select count(*) from Caja"), 1);

    // The next day opens with what was left.
    w.CalendarioArqueo->setDate(dia.addDays(1));
    EXPECT_DOUBLE_EQ(w.ESaldoInicialCaja->Valor(), 70);
    EXPECT_EQ(w.EMonedas[11]->text(), QString());
}

TEST_F(EmpresaArqueoCajaVentana, DiaFacturadoPideLaClave) {
    THCIERREDIARIOVENTAS w;
    w.CalendarioArqueo->setDate(dia);
    w.BCalculaVentas->click();
    const double ventas = fila("Ventas");
    ASSERT_GT(ventas, 0);
    empresa.ejecuta(QString("update CabVentas set Factura = 'F00009' where Caja = 1 and FechaTic = '%1'")
                        .arg(dia.toString(Qt::ISODate)));
    OpVentas().ClaveBorraTicketCV = CifraClaveTicket(QStringLiteral("Borra 12"));
    w.CalendarioArqueo->setDate(dia.addDays(1));
    w.CalendarioArqueo->setDate(dia);
    EXPECT_EQ(w.BCalculaVentasTag, 1);

    int preguntas = 0;
    QString respuesta = QStringLiteral("otra");
    w.PideClaveRecalculo = [&](const QString& titulo, const QString& pregunta) -> std::optional<QString> {
        ++preguntas;
        EXPECT_EQ(titulo, QStringLiteral("Clave Recalculo"));
        EXPECT_EQ(pregunta, QStringLiteral("Clave Calculo ..."));
        return respuesta;
    };
    teclea(w.EMonedas[14], QStringLiteral("1"));
    w.BCalculaVentas->click();
    EXPECT_EQ(preguntas, 1);
    EXPECT_DOUBLE_EQ(fila("QuinientosEuros"), 0);  // a wrong key: nothing saved, nothing said
    EXPECT_DOUBLE_EQ(w.EQuedaCaja->Valor(), 0);
    respuesta = QStringLiteral(" borra 12 ");
    w.BCalculaVentas->click();
    EXPECT_EQ(preguntas, 2);
    EXPECT_DOUBLE_EQ(fila("QuinientosEuros"), 1);

    // Without a key set the invoiced day recalculates without asking.
    OpVentas().ClaveBorraTicketCV.clear();
    w.BCalculaVentas->click();
    EXPECT_EQ(preguntas, 2);
}

TEST_F(EmpresaArqueoCajaVentana, ImpresoIgualALasSumasDelDia) {
    THCIERREDIARIOVENTAS w;
    w.CalendarioArqueo->setDate(dia);
    w.BCalculaVentas->click();
    pruebas::CarpetaPrueba carpeta;
    const QString puerto = carpeta.fichero(QStringLiteral("ticketera.prn"));
    w.PuertoImpresora = [&] { return puerto; };
    w.BitBtn2->click();
    QFile f(puerto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    const auto linea = [](const char* etiqueta, double valor) {
        return QLatin1String(etiqueta) + ImpresionCierreCaja::Derecha(valor, 14);
    };
    // Tickets of till 1 only, by medium; the mixed invoice's receipts on top of cash and card.
    const double mixtoCaja = 25, mixtoTarjeta = 15;
    EXPECT_TRUE(
        texto.contains(linea("Total Ventas ....:       ", suma(1, "FP.MedioPago <> 'Vale Devolución'") + 40.00)));
    EXPECT_TRUE(texto.contains(
        linea("Total Caja ......:       ",
              suma(1, "(FP.MedioPago containing 'Efectivo' or FP.MedioPago containing 'Vale')") + mixtoCaja)));
    EXPECT_TRUE(texto.contains(
        linea("Total Tarjetas ..:       ", suma(1, "FP.MedioPago containing 'Tarjeta'") + mixtoTarjeta)));
    EXPECT_TRUE(texto.contains(QStringLiteral("Numero Caja 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Hielo")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Otra caja")));
}

// "Imprime Caja" with no port given by the window: the station's printer, here none, so the
// port LPT1 the station maps in its ini; a port that cannot be written is said, not swallowed.
TEST_F(EmpresaArqueoCajaVentana, ImprimeCajaEnElPuertoDelPuestoODiceQueNo) {
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>(QStringList{}, -1));
    THCIERREDIARIOVENTAS w;
    w.CalendarioArqueo->setDate(dia);
    w.BCalculaVentas->click();
    pruebas::CarpetaPrueba carpeta;
    const QString puerto = carpeta.fichero(QStringLiteral("lpt1.prn"));
    ImpresoraProcesos::PonPuertoConfigurado(QStringLiteral("LPT1"), puerto);
    mensajes->limpia();
    w.BitBtn2->click();
    QFile f(puerto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(f.readAll()).contains(QStringLiteral("CUADRE CAJA DEL DIA ")));
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" / ").toStdString();

    ImpresoraProcesos::PonPuertoConfigurado(QStringLiteral("LPT1"), carpeta.fichero(QStringLiteral("no/hay/lpt1.prn")));
    w.BitBtn2->click();
    ASSERT_EQ(mensajes->textos().size(), 1);
    EXPECT_TRUE(mensajes->textos().first().startsWith(QStringLiteral("Error al Imprimir Caja en LPT1: ...\n")))
        << mensajes->textos().first().toStdString();
    EXPECT_FALSE(QFile::exists(carpeta.fichero(QStringLiteral("no/hay/lpt1.prn"))));
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
}

TEST_F(EmpresaArqueoCajaVentana, PagosYEstadisticaDelDia) {
    THCIERREDIARIOVENTAS w;
    w.resize(900, 700);
    w.CalendarioArqueo->setDate(dia);
    // The list shows every payment of the day; the figure only the cash account's of this till.
    w.CalendarioPagos->setSelectedDate(dia);
    ASSERT_EQ(w.PagosMostrados().size(), 4u);
    EXPECT_EQ(w.BGPagos->rowCount(), 4);
    EXPECT_DOUBLE_EQ(w.EPagos->Valor(), 15.25);

    // A payment typed on the page goes out of this till's cash account; an empty one is refused.
    w.BNuevoPago->click();
    EXPECT_EQ(mensajes->textos().value(0), QStringLiteral("Teclee el Concepto y el Importe del Pago ..."));
    w.EConceptoPago->setText(QStringLiteral("Leña"));
    w.EImportePago->setText(QStringLiteral("4,75"));
    w.BNuevoPago->click();
    ASSERT_EQ(w.PagosMostrados().size(), 5u);
    EXPECT_TRUE(std::any_of(w.PagosMostrados().begin(), w.PagosMostrados().end(), [](const PagoBanco& p) {
        return p.Observaciones == QStringLiteral("Leña") && p.Importe == 4.75;
    }));
    w.show();
    EXPECT_FALSE(pruebas::Captura(*w.PaginaPagos, QStringLiteral("cierre_pagos_dia")).isEmpty());
    w.CalendarioArqueo->setDate(dia.addDays(1));
    w.CalendarioArqueo->setDate(dia);
    EXPECT_DOUBLE_EQ(w.EPagos->Valor(), 20.00);

    w.DiaListado->setDate(dia);  // the statistics are of the listing day
    w.BEstadisticaDiaClick();
    EXPECT_EQ(w.BResumenArticulos->rowCount(), static_cast<int>(w.FilasEstadistica().size()));
    EXPECT_GT(w.BResumenArticulos->rowCount(), 0);
    EXPECT_FALSE(pruebas::Captura(w, QStringLiteral("cierre_estadistica_dia")).isEmpty());
}

// The day closed the morning after, through the window: the date notice answered by the touch
// box, the count reached by its button, computed and saved, printed on the ticket printer and on
// the "Caja Laser" sheet; every figure is the plain sum of the till's rows.
TEST_F(EmpresaArqueoCajaVentana, CierreCompletoPorLaVentana) {
    core::Reloj::fija(QDateTime(dia.addDays(1), QTime(9, 30)));
    THCIERREDIARIOVENTAS w;
    w.resize(900, 700);
    w.show();
    EXPECT_FALSE(w.AvisoFecha.isEmpty());
    ASSERT_EQ(w.DiaListado->date(), dia);
    EXPECT_FALSE(pruebas::Captura(w, QStringLiteral("cierre_general")).isEmpty());

    // The button takes the listing day; the page lives in the window's own page.
    w.BCuadreCaja->click();
    EXPECT_EQ(w.CalendarioArqueo->date(), dia);
    EXPECT_EQ(w.PCierreDiarioFacturacion->currentWidget(), w.TabCuadreCaja);
    EXPECT_TRUE(w.TabCuadreCaja->isAncestorOf(w.PaginaCuadreCaja));
    EXPECT_TRUE(w.BCalculaVentas->isVisible());
    teclea(w.EMonedas[12], QStringLiteral("1"));  // a note of 100
    teclea(w.EMonedas[4], QStringLiteral("4"));   // four coins of 0.20
    w.BCalculaVentas->click();

    const QString d = dia.toString(Qt::ISODate);
    const double ventas = empresa.numero(
        QString("select sum(TV.TotalIvaIncluido) from CabVentas CV join TotVentas TV on TV.Documento = CV.Documento "
                "join FormasPago FP on FP.CodigoFormasPago = CV.FormaPago where (CV.FechaTic = '%1' or CV.FechaFra = "
                "'%1') and CV.Caja = 1 and FP.MedioPago in ('Efectivo Mostrador', 'Tarjeta Crédito', 'A Crédito', "
                "'Mixto', 'Efectivo', 'Cheque Gourmet')")
            .arg(d));
    const double pagos = empresa.numero(
        QString("select sum(Importe) from Bancos where FechaEmision = '%1' and Caja = 1 and Tesoreria = '%2'")
            .arg(d, TAp().Caja));
    const double caja = suma(1, "(FP.MedioPago containing 'Efectivo' or FP.MedioPago containing 'Vale')") + 25;
    const double cobrado = empresa.numero(
        QString("select sum(Cobrado) from Tesoreria where Caja = 1 and FechaCP = '%1' and MedioPago = "
                "'Efectivo Mostrador'")
            .arg(d));
    const double debe = cobrado + caja - pagos;
    EXPECT_DOUBLE_EQ(w.ETotalVentas->Valor(), ventas);
    EXPECT_DOUBLE_EQ(fila("Ventas"), ventas);
    EXPECT_DOUBLE_EQ(fila("DebeCaja"), debe);
    EXPECT_DOUBLE_EQ(fila("RealCaja"), 100.80);
    EXPECT_DOUBLE_EQ(w.EDescuadre->Valor(), qRound((100.80 - debe) * 100) / 100.0);
    EXPECT_FALSE(pruebas::Captura(w, QStringLiteral("cierre_cuadre_ventana")).isEmpty());

    pruebas::CarpetaPrueba carpeta;
    const QString puerto = carpeta.fichero(QStringLiteral("ticketera.prn"));
    w.PuertoImpresora = [&] { return puerto; };
    w.BitBtn2->click();
    QFile f(puerto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString impreso = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(impreso.contains(QLatin1String("Total Ventas ....:       ") + ImpresionCierreCaja::Derecha(ventas, 14)))
        << impreso.toStdString();

    // "Laser Caja" pops up its menu; "Caja Laser" prints the page's figures.
    w.SBCajaLaser->click();
    ASSERT_TRUE(w.MLaser->isVisible());
    QStringList entradas;
    for (QAction* a : w.MLaser->actions()) entradas << a->text();
    EXPECT_EQ(entradas, (QStringList{"Caja Laser", "Detalle Caja", "Sólo Facturas"}));
    w.MLaser->close();
    if (pruebas::Hay(QStringLiteral("pdftotext"))) {
        const QString pdf = carpeta.fichero(QStringLiteral("laser.pdf"));
        w.EligeSalidaFicha = [&](IBQReportFichaGet& l) {
            l.TipoImpresora = tiWindows;
            l.TipoSalidaImpresora = tsPDF;
            l.Pdf().FileName = pdf;
            l.Pdf().AutoLaunch = false;
            return true;
        };
        w.MLaser->actions().at(0)->trigger();
        const QString texto = pruebas::PdfATexto(pdf);
        const auto euros = [](double v) { return QRegularExpression::escape(fb::formatNumber(v, "#,###,###,##0.00")); };
        for (const auto& [etiqueta, valor] : {std::pair{"Total Ventas", ventas}, std::pair{"Pagos", pagos},
                                              std::pair{"Debe quedar en CAJA", debe},
                                              std::pair{"Queda realmente en CAJA", 100.80}})
            EXPECT_TRUE(texto.contains(QRegularExpression(QLatin1String(etiqueta) + "[ .:]+" + euros(valor))))
                << etiqueta << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Hielo"))) << texto.toStdString();
    }

    // The statistics of the listing day, in their page, then Escape back to the general page.
    w.BCierreDiaAnterior->setFocus();
    w.PCierreDiarioFacturacion->setCurrentWidget(w.TCierreGeneral);
    w.BEstadisticaDia->click();
    EXPECT_EQ(w.PCierreDiarioFacturacion->currentWidget(), w.TabEstadisticaDia);
    EXPECT_GT(w.BResumenArticulos->rowCount(), 0);
    EXPECT_FALSE(pruebas::Captura(w, QStringLiteral("cierre_estadistica_ventana")).isEmpty());
    w.BResumenArticulos->setFocus();
    QTest::keyClick(w.BResumenArticulos, Qt::Key_Escape);
    EXPECT_EQ(w.PCierreDiarioFacturacion->currentWidget(), w.TCierreGeneral);
    EXPECT_TRUE(w.isVisible());

    // Escape on the count page is its "Salida": computes, saves nothing, closes.
    empresa.ejecuta("update Caja set RealCaja = 1 where NumeroCaja = 1");
    w.BCuadreCaja->click();
    QTest::keyClick(w.EMonedas[0], Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_DOUBLE_EQ(fila("RealCaja"), 1);
}

// Opened for counter payments the way the main window does it (page, today, Tag by name, the
// payments loaded by name): its "Cerrar" and Escape close the window. From the general page the
// payments button shows the invoicing day's and "Cerrar" comes back.
TEST_F(EmpresaArqueoCajaVentana, PagosMostradorYPagosDelDia) {
    core::Reloj::fija(QDateTime(dia, QTime(19, 0)));
    {
        THCIERREDIARIOVENTAS w;
        w.show();
        w.PCierreDiarioFacturacion->setCurrentWidget(w.TabPagos);
        w.CalendarioPagos->setSelectedDate(dia);
        ASSERT_TRUE(w.CalendarioPagos->setProperty("Tag", 1));
        ASSERT_TRUE(QMetaObject::invokeMethod(&w, "CargaPagosDia"));
        EXPECT_EQ(w.BGPagos->rowCount(), 4);
        QTest::keyClick(w.BGPagos, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    }
    THCIERREDIARIOVENTAS w;
    w.show();
    w.DiaCierre->setDate(dia);
    w.BPagosDiaAnterior->click();
    EXPECT_EQ(w.PCierreDiarioFacturacion->currentWidget(), w.TabPagos);
    EXPECT_EQ(w.CalendarioPagos->selectedDate(), dia);
    EXPECT_EQ(w.BGPagos->rowCount(), 4);
    w.BVolver->click();
    EXPECT_EQ(w.PCierreDiarioFacturacion->currentWidget(), w.TCierreGeneral);
    EXPECT_TRUE(w.isVisible());
}
