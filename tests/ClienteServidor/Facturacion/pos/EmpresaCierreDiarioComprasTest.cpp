// The daily purchase closing on a company copy: the listed entries up to the day closed with their
// payables made bills, the pending list, the range close, and a failure of the second step that
// leaves entries and bills as they were and is shown once by the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>

#include <QDateEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/compras/CierreDiarioCompras.h"
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOCOMPRAS.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/FilasPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

class EmpresaCierreDiarioComprasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        periodo = TAp().Periodo;
        anio = periodo.toInt();
        empresa.ejecuta("insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago, Contabiliza) values "
                        "(20, 'Giro', 'Recibo', 'Si')");
        empresa.ejecuta("insert into FormasPago (CodigoFormasPago, Denominacion, MedioPago, Contabiliza) values "
                        "(21, 'Sin enlace', 'Efectivo', 'No')");
        empresa.ejecuta("insert into Cuentas (CodigoCuentas, Codigo, TipoCuenta, Denominacion) values "
                        "('400000005', 5, 'PRO', 'Proveedor Cinco')");
        // Listed entries on 10 March, 15 March and 16 March; one not listed on 1 March; one of
        // another series on 2 March whose payable's method is not carried.
        Entrada(1, "E00001", 3, 10, "Si", 20);
        Entrada(2, "E00002", 3, 15, "Si", 20);
        Entrada(3, "E00003", 3, 16, "Si", 20);
        Entrada(4, "E00004", 3, 1, "No", 20);
        Entrada(5, "F00001", 3, 2, "Si", 21);
    }
    void Entrada(int doc, const QString& entrada, int mes, int dia, const QString& listada, int forma) {
        const QString fecha = QDate(anio, mes, dia).toString(Qt::ISODate);
        empresa.ejecuta(QString("insert into CabCompras (Documento, Periodo, Entrada, FechaFra, Codigo, Denominacion, "
                                "FormaPago) values (%1, '%2', '%3', '%4', 5, 'Proveedor Cinco', %5)")
                            .arg(doc)
                            .arg(periodo, entrada, fecha)
                            .arg(forma));
        empresa.ejecuta(QString("update or insert into TotCompras (Documento, ListadaFactura, DocumentoCerrado) "
                                "values (%1, '%2', 'No') matching (Documento)")
                            .arg(doc)
                            .arg(listada));
        empresa.ejecuta(QString("insert into RecibosTesoreria (Primario, Periodo, Factura, FechaFra, NumeroRecibo, "
                                "Vencimiento, Importe, EmitidoRecibido, FormaPago, Tercero, Contabilizado) values "
                                "(%1, '%2', '%3', '%4', 1, '%4', %5, 'Recibido', %6, 5, 'No')")
                            .arg(900 + doc)
                            .arg(periodo, entrada, fecha)
                            .arg(doc * 10)
                            .arg(forma));
    }
    std::string Lista(const QString& sql) {
        std::string s;
        for (const std::string& f : pruebas::TextosConPunto(empresa.db(), sql)) s += (s.empty() ? "" : " ") + f;
        return s;
    }
    std::string Cerradas() {
        return Lista("select C.Entrada from CabCompras C join TotCompras T on T.Documento = C.Documento "
                     "where T.DocumentoCerrado = 'Si' order by C.Entrada");
    }
    std::string Bills() {
        return Lista("select Factura, Pago, Tercero, EmitidoRecibido from Tesoreria order by Factura");
    }
    std::string Llevados() {
        return Lista("select Factura from RecibosTesoreria where Contabilizado = 'Si' order by Factura");
    }
    QString periodo;
    int anio = 0;
};

TEST_F(EmpresaCierreDiarioComprasTest, CierreGeneralHastaElDiaConSusRecibos) {
    // The chosen day's year is replaced by the period's: the 15th closes, the 16th does not.
    CierreDiarioCompras::CierreGeneral(periodo, QDate(anio - 3, 3, 15));
    EXPECT_EQ(Cerradas(), "E00001 E00002 F00001");
    // The payables go by entry and date, listed or not; the method without posting stays out.
    EXPECT_EQ(Bills(), "E00001|10|5|Recibido E00002|20|5|Recibido E00004|40|5|Recibido");
    EXPECT_EQ(Llevados(), "E00001 E00002 E00004");
    // The entry not listed stays open and in the pending list, with the later one.
    std::vector<TPendienteCompras> p = CierreDiarioCompras::Pendientes();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].Entrada, "E00004");
    EXPECT_EQ(p[0].FechaFra, QDate(anio, 3, 1));
    EXPECT_EQ(p[0].Denominacion, "Proveedor Cinco");
    EXPECT_EQ(p[1].Entrada, "E00003");

    // Again up to 31 December: the rest is closed, no bill is made twice.
    CierreDiarioCompras::CierreGeneral(periodo, QDate(anio - 1, 12, 31));
    EXPECT_EQ(Cerradas(), "E00001 E00002 E00003 F00001");
    EXPECT_EQ(Bills(), "E00001|10|5|Recibido E00002|20|5|Recibido E00003|30|5|Recibido E00004|40|5|Recibido");
}

TEST_F(EmpresaCierreDiarioComprasTest, CierreRango) {
    // Empty entry field: nothing runs; a day that is no date stops before anything runs.
    CierreDiarioCompras::CierraRango(periodo, "", "E99999", "01/01", "31/12");
    EXPECT_EQ(Cerradas(), "");
    EXPECT_THROW(CierreDiarioCompras::CierraRango(periodo, "E00001", "E99999", "01/01", "32/12"), fb::Error);
    EXPECT_EQ(Cerradas(), "");
    EXPECT_EQ(CierreDiarioCompras::EntradaHasta("E00002"), "E99999");
    CierreDiarioCompras::CierraRango(periodo, "E00002", "E99999", "01/03", "16/03");
    EXPECT_EQ(Cerradas(), "E00002 E00003");
    EXPECT_EQ(Bills(), "E00002|20|5|Recibido E00003|30|5|Recibido E00004|40|5|Recibido");
}

// The second procedure fails: the entries the first one closed are open again and no bill exists;
// the window says so once and gives no confirmation. Once the database answers, it closes.
TEST_F(EmpresaCierreDiarioComprasTest, FalloNoCambiaNadaYSeMuestra) {
    core::Reloj::fija(QDateTime(QDate(anio, 3, 16), QTime(10, 0)));
    THCIERREDIARIOCOMPRAS w;
    EXPECT_EQ(w.DiaCierre->date(), QDate(anio, 3, 15));
    EXPECT_EQ(w.BCierreGeneral->text(), "Cierre Diario hasta 15/03/" + periodo + " Incluido");
    {
        fb::FalloPruebaArmado fallo("PrActualizaComprasTesoreria");
        w.BCierreGeneral->click();
        EXPECT_EQ(fb::FallosPrueba::disparados(), 1);
    }
    EXPECT_EQ(Cerradas(), "");
    EXPECT_EQ(Bills(), "");
    EXPECT_EQ(Llevados(), "");
    ASSERT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);

    mensajes->limpia();
    w.BCierreGeneral->click();
    EXPECT_EQ(mensajes->textos(), QStringList{"Proceso Cierre de Compras Efectuado ..."});
    EXPECT_EQ(Cerradas(), "E00001 E00002 F00001");
}

// A range close that fails is told once under the close's own words, and its hourglass goes
// without taking the caller's with it.
TEST_F(EmpresaCierreDiarioComprasTest, FalloDelRangoSeMuestraYDejaElCursor) {
    THCIERREDIARIOCOMPRAS w;
    w.CierreDiarioFacturacionExecute();
    w.EFacturaD->setText("E00001");
    w.EFacturaH->setText("E99999");
    w.EFechaD->setText("01/03");
    w.EFechaH->setText("32/12");
    QApplication::setOverrideCursor(Qt::BusyCursor);
    w.FBProcesar->click();
    const QCursor* cursor = QApplication::overrideCursor();
    const Qt::CursorShape forma = cursor ? cursor->shape() : Qt::ArrowCursor;
    if (cursor) QApplication::restoreOverrideCursor();
    EXPECT_EQ(forma, Qt::BusyCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    const QString titulo = QStringLiteral("Error en el Cierre de Compras ...\n");
    ASSERT_EQ(mensajes->mensajes.size(), 1u) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(mensajes->mensajes[0].tipo, core::TipoMensaje::Error);
    EXPECT_TRUE(mensajes->textos()[0].startsWith(titulo)) << mensajes->textos()[0].toStdString();
    EXPECT_GT(mensajes->textos()[0].size(), titulo.size());
    EXPECT_EQ(Cerradas(), "");
}

TEST_F(EmpresaCierreDiarioComprasTest, VentanaPendientesYEscape) {
    core::Reloj::fija(QDateTime(QDate(anio, 3, 1), QTime(10, 0)));
    TAp().NumeroAlmacenes = 0;
    OpCompras().RepresentanteCC = QStringLiteral("No");
    OpCompras().FormaPagoCC = QStringLiteral("No");
    THCIERREDIARIOCOMPRAS w;
    // The day before 1 March.
    EXPECT_EQ(w.DiaCierre->date(), QDate(anio, 2, QDate::isLeapYear(anio) ? 29 : 28));
    w.DiaCierre->setDate(QDate(anio, 3, 10));
    EXPECT_EQ(w.BCierreGeneral->text(), "Cierre Diario hasta 10/03/" + periodo + " Incluido");
    pruebas::Captura(w, "CierreDiarioComprasGeneral");

    w.DocumentosPendientesdeCierreExecute();
    EXPECT_EQ(w.PCierreDiarioFacturacion->currentWidget(), w.TPendientesCierre);
    ASSERT_EQ(w.BCabCompras->rowCount(), 5);
    EXPECT_EQ(w.BCabCompras->item(0, 0)->text(), "E00004");
    QStringList visibles;
    for (int c = 0; c < w.BCabCompras->columnCount(); ++c)
        if (!w.BCabCompras->isColumnHidden(c)) visibles << w.BCabCompras->horizontalHeaderItem(c)->text();
    EXPECT_EQ(visibles, (QStringList{"Entrada", "Fecha", "Código", "Denominación"}));
    pruebas::Captura(w, "CierreDiarioComprasPendientes");

    // Esc on the pending page goes back; on the general page it closes.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_EQ(w.PCierreDiarioFacturacion->currentWidget(), w.TCierreGeneral);
    EXPECT_EQ(w.result(), 0);
    w.show();
    QCoreApplication::sendEvent(&w, &esc);
    EXPECT_FALSE(w.isVisible());

    // The range page: the lower entry defaults, the upper one takes its series.
    w.CierreDiarioFacturacionExecute();
    w.EFacturaDExit();
    EXPECT_EQ(w.EFacturaD->text(), "000001");
    w.EFacturaD->setText("E00001");
    w.EFacturaHExit2();
    EXPECT_EQ(w.EFacturaH->text(), "E99999");
    w.EFechaD->setText("01/03");
    w.EFechaH->setText("10/03");
    pruebas::Captura(w, "CierreDiarioComprasRango");
    w.FBProcesar->click();
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join('\n').toStdString();
    EXPECT_EQ(Cerradas(), "E00001");
}

}  // namespace
