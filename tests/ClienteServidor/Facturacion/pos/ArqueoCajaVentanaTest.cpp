// The cash-count page driven by its keys: a count typed and Enter gives the counted cash only;
// "Calcula Ventas" computes and saves; a withdrawal typed and Enter leaves the rest and saves; an
// invoiced day asks for the recalculation key and a wrong one changes nothing; the printout's
// figures are the plain sums of the till's tickets.
#include <gtest/gtest.h>

#include <algorithm>

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "tests/ClienteServidor/Facturacion/pos/ArqueoCajaFixture.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ImpresionCierreCaja.h"
#include "ClienteServidor/Facturacion/pos/THCIERREDIARIOVENTAS.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "tests/support/CapturasPrueba.h"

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

    w.BEstadisticaDiaClick();
    EXPECT_EQ(w.BResumenArticulos->rowCount(), static_cast<int>(w.FilasEstadistica().size()));
    EXPECT_GT(w.BResumenArticulos->rowCount(), 0);
    EXPECT_FALSE(pruebas::Captura(w, QStringLiteral("cierre_estadistica_dia")).isEmpty());
}
