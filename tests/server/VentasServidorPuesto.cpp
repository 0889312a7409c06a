/*
 * Runs one sales workstation as a child process. Corre fixes the clock, installs a message log and
 * a printer setup whose dialog is cancelled, and connects the data modules to the given database.
 * It then says it is ready on stdout, waits for one line on stdin, and calls Documento once per
 * document. Documento posts a header, types the lines LineaDe computes, prints once and reports
 * the saved numbers. LineaDe and DatosEmpresa are static, so the parent can work out the same
 * expected lines and seed the same data without reading them back.
 */
#include "tests/server/VentasServidorPuesto.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <cstdio>
#include <memory>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/ComandosVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/server/ServidorPrueba.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"

namespace pruebas {

namespace {

// Indexed together with kPrecios: article a sells at kPrecios[a], and DatosEmpresa writes that
// price as its Tarifa1.
const char* const kArticulos[] = {"TUERCA8", "ARANDELA8"};
constexpr double kPrecios[] = {4.75, 2.5};

QString Texto(TIBDataGet& datos, const char* campo) {
    return datos.fieldByName(QString::fromLatin1(campo)).asString().trimmed();
}

// Flushed at once so the parent reading the pipe sees each line as it is written, not when the
// buffer fills.
void Dice(const QString& linea) {
    std::fputs(qUtf8Printable(linea), stdout);
    std::fflush(stdout);
}

}  // namespace

// The article alternates with the parity of p+d+l, and units stay between 1 and 4. For example,
// p=1, d=2, l=0 gives a=1 (ARANDELA8 at 2.5) and units 1+(1+4+0)%4 = 2.
PuestoVentas::Linea PuestoVentas::LineaDe(int p, int d, int l) {
    const int a = (p + d + l) % 2;
    return {QString::fromLatin1(kArticulos[a]), double(1 + (p + 2 * d + l) % 4), kPrecios[a]};
}

QStringList PuestoVentas::DatosEmpresa() {
    // The account code is '43' followed by kCliente padded to seven digits, so 51 gives 430000051.
    // The customer pays by method 7, whose two 50% instalments at 30 and 60 days the parent
    // expects as two receivables.
    QStringList sql{
        "insert into FormasPago( CodigoFormasPago, Denominacion, MedioPago, Tanto01, Dia01, Tanto02, Dia02 )"
        " values( 7, 'Giro 30-60', 'Recibo', 50, 30, 50, 60 )",
        QStringLiteral("insert into Cuentas( CodigoCuentas, Codigo, TipoCuenta, Denominacion, FormaPago, Tarifa,"
                       " PermitirAlbaran, FormatoFactura, FormatoAlbaran, Riesgo )"
                       " values( '43%1', %2, 'CLI', 'Ferreteria Puestos SL', 7, '1', 'Si', 1, 1, 0 )")
            .arg(kCliente, 7, 10, QLatin1Char('0'))
            .arg(kCliente)};
    // One row per article, priced at its kPrecios entry and in the template's working period.
    for (int a = 0; a < 2; ++a)
        sql << QStringLiteral(
                   "insert into Articulos( CodigoArticulos, Denominacion, Iva, Tarifa1, Stock, Periodo )"
                   " values( '%1', 'Articulo %1', '21', %2, 'Si', '%3' )")
                   .arg(QString::fromLatin1(kArticulos[a]))
                   .arg(kPrecios[a])
                   .arg(QString::fromLatin1(kPeriodo));
    return sql;
}

void PuestoVentas::Corre(const QString& base) {
    core::Reloj::fija(AhoraPrueba());
    auto registro = std::make_unique<core::RegistroMensajes>();
    // Only a raw pointer is kept here; after the move, the message service owns the log itself.
    mensajes_ = registro.get();
    core::ServicioMensajes::instala(std::move(registro));
    // The company has the standard designs: the print's output choice is cancelled, as a user
    // closing it, and nothing goes out.
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    EntornoImp().EjecutaDialogo = [](TSETUPIMPRESORA&) { return int(QDialog::Rejected); };

    ModulosDatos modulos;
    ASSERT_TRUE(ConectaModulosPuesto(base));
    // The articles are inserted with kPeriodo, so the connected company must be working in that
    // same period.
    ASSERT_EQ(TAp().Periodo, QString::fromLatin1(kPeriodo));
    TAp().PerfilUsuario = QString();
    // Lines priced by the customer's tariff.
    modulos.OpVentas().TarifaLV = QStringLiteral("Si");
    // With payment methods on, the first print of an invoice makes its receivables.
    modulos.OpVentas().FormaPagoCV = QStringLiteral("Si");
    {
        THALBARANESFACTURAS forma{ContextoPantalla(modulos)};
        // After announcing it is ready, the workstation blocks until the parent writes a line. The
        // line's content is ignored; only its arrival matters, so all workstations start saving
        // together.
        Dice(QString::fromLatin1(kListo));
        QFile entrada;
        ASSERT_TRUE(entrada.open(stdin, QIODevice::ReadOnly));
        entrada.readLine();
        // The loop stops at the first fatal failure so that one broken document does not cascade
        // into the following ones.
        for (int d = 0; d < kDocumentos && !::testing::Test::HasFatalFailure(); ++d) {
            SCOPED_TRACE("documento " + std::to_string(d));
            Documento(forma, d);
        }
        // The first workstation's screen as it was left, for a look.
        if (numero_ == 0) Captura(forma, QStringLiteral("VentasServidorPuesto"));
    }
    // Any message the screen raised during the whole run fails the test, with the texts joined by
    // ' | '.
    EXPECT_TRUE(mensajes_->textos().isEmpty()) << mensajes_->textos().join(" | ").toStdString();
    DMFactu().DataFactu.disconnect();
    EntornoImpresion::reinicia();
    core::Reloj::libera();
}

void PuestoVentas::Documento(THALBARANESFACTURAS& f, int d) {
    TIBDataGet& cab = DMFactu().FCabVentas;
    TIBDataGet& lin = DMFactu().FLinVentas;
    TIBGridGet& cabeceras = *f.BCabVentas;
    TIBGridGet& lineas = *f.BLinVentas;

    // The header: next free numbers offered when typed, taken for good when posted.
    cabeceras.InsertaLinea();
    // InsertaLinea must have put the header dataset into insert state before any column is typed.
    ASSERT_EQ(cab.state(), fb::DataSetState::Insert);
    // Each column is typed and validated as a user's entry would be; on rejection, the grid's
    // validation message is shown.
    ASSERT_TRUE(TecleaColumna(cabeceras, cab, "Albaran", QStringLiteral("A")))
        << cabeceras.MensajeValidacion.toStdString();
    ASSERT_TRUE(TecleaColumna(cabeceras, cab, "Factura", QStringLiteral("F")))
        << cabeceras.MensajeValidacion.toStdString();
    ASSERT_TRUE(TecleaColumna(cabeceras, cab, "Codigo", QString::number(kCliente)))
        << cabeceras.MensajeValidacion.toStdString();
    f.Cabecera().BCabVentasAlCogerColumna(QStringLiteral("FECHADOCUMENTO"));
    cabeceras.GrabaRegistro();
    // Browse after GrabaRegistro means the header was saved; otherwise the screen's messages tell
    // why.
    ASSERT_EQ(cab.state(), fb::DataSetState::Browse) << mensajes_->textos().join(" | ").toStdString();
    // This is read after posting, when the numbers are taken for good. It is the
    // 'Documento|Factura|Albaran' the parent compares with the database.
    const QString guardado = Texto(cab, "Documento") + '|' + Texto(cab, "Factura") + '|' + Texto(cab, "Albaran");

    for (int l = 0; l < kLineas; ++l) {
        SCOPED_TRACE("linea " + std::to_string(l));
        // After a line is saved the grid may have opened the next one itself.
        if (lin.state() != fb::DataSetState::Insert) lineas.InsertaLinea();
        ASSERT_EQ(lin.state(), fb::DataSetState::Insert);
        // This is the same LineaDe the parent uses to total what every workstation typed.
        const Linea x = LineaDe(numero_, d, l);
        ASSERT_TRUE(TecleaColumna(lineas, lin, "Articulo", x.articulo)) << lineas.MensajeValidacion.toStdString();
        // Typing the article fills the price from the customer's tariff, which must equal the
        // article's Tarifa1.
        EXPECT_DOUBLE_EQ(lin.fieldByName(QStringLiteral("Precio")).asFloat(), x.precio);
        ASSERT_TRUE(TecleaColumna(lineas, lin, "Unidades", QString::number(x.unidades)))
            << lineas.MensajeValidacion.toStdString();
        lineas.GrabaRegistro();
        ASSERT_TRUE(mensajes_->textos().isEmpty()) << mensajes_->textos().join(" | ").toStdString();
        // The line must not be left in Edit: the save either went through or the grid opened a new
        // insert.
        ASSERT_NE(lin.state(), fb::DataSetState::Edit);
    }
    // Drops the empty line the grid may have opened after the last save, so nothing is pending
    // before printing.
    if (lin.state() == fb::DataSetState::Insert) lineas.CancelaEdicion();
    ASSERT_EQ(cab.state(), fb::DataSetState::Browse);

    // Printed once: the receivables are made on the first print of an invoice.
    f.Comandos().ImprimeDocumento(0);
    ASSERT_TRUE(mensajes_->textos().isEmpty()) << mensajes_->textos().join(" | ").toStdString();
    // Reported only after the print passed. The trailing newline ends the line the parent splits
    // on.
    Dice(QString::fromLatin1(kGrabado) + guardado + '\n');
}

}  // namespace pruebas
