// Another workstation holding a row for a moment through the server: the sales screen's line save
// and the invoicing run wait for it and then go through, and a wait past the cap is told in the
// system's words (another workstation holds it, retry), never the engine's text or a bare error.
// The other workstation is a second attachment in this process, holding its update uncommitted
// until a thread commits it; the waits are real, so they are kept to a second or two.
#include <QElapsedTimer>
#include <chrono>
#include <memory>
#include <thread>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/FacturacionAlbaranes.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/LineasVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "tests/server/ServidorPrueba.h"
#include "tests/server/VentasServidorPuesto.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RejillaPrueba.h"
#include "tests/ClienteServidor/Facturacion/negocio/FalloRunPrueba.h"

namespace {

using pruebas::PuestoVentas;

// What the waiting state was asked to show, in order.
struct AvisoRegistrado : fb::WaitNotice {
    QStringList* pasos;
    explicit AvisoRegistrado(QStringList* p) : pasos(p) {}
    void waiting(const QString& text) override { *pasos << text; }
    void done() override { *pasos << QStringLiteral("fin"); }
};

// The other workstation: its updates held uncommitted until it lets go.
class OtroPuesto {
public:
    OtroPuesto(fb::Attachment& db, const QStringList& sql) : tr_(&db) {
        tr_.start();
        fb::Statement s(&db, &tr_);
        for (const QString& q : sql) {
            s.setSql(q);
            s.execQuery();
            if (filas_ < 0) filas_ = s.rowsAffected();
        }
    }
    ~OtroPuesto() {
        if (hilo_.joinable()) hilo_.join();
        if (tr_.active()) tr_.rollback();
    }
    // Rows the first update took.
    int filas() const { return filas_; }
    // Commits after ms, from a thread of its own, while this one waits in the database.
    void ConfirmaTras(int ms) {
        hilo_ = std::thread([this, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            tr_.commit();
        });
    }

private:
    fb::Transaction tr_;
    int filas_ = -1;
    std::thread hilo_;
};

class EsperasServidor : public pruebas::ConEmpresaServidor {
protected:
    void SetUp() override {
        ConEmpresaServidor::SetUp();
        if (HasFatalFailure()) return;
        core::Reloj::fija(pruebas::AhoraPrueba());
        auto registro = std::make_unique<core::RegistroMensajes>();
        mensajes = registro.get();
        core::ServicioMensajes::instala(std::move(registro));
        fb::WaitNotice::install(std::make_unique<AvisoRegistrado>(&avisos));
        conecta(otro);
        for (const QString& sql : PuestoVentas::DatosEmpresa()) Ejecuta(sql);
        modulos = std::make_unique<ModulosDatos>();
        ASSERT_TRUE(pruebas::ConectaModulosPuesto(nombre()));
        TAp().PerfilUsuario = QString();
        modulos->OpVentas().TarifaLV = QStringLiteral("Si");
    }
    void TearDown() override {
        if (modulos) DMFactu().DataFactu.disconnect();
        modulos.reset();
        if (otro.connected()) otro.disconnect();
        fb::WaitNotice::install(nullptr);
        core::ServicioMensajes::instala(nullptr);
        core::Reloj::libera();
    }

    void Ejecuta(const QString& sql) {
        fb::TransactionGuard t(otro);
        fb::Statement s(&otro, &t.transaction());
        s.setSql(sql);
        s.execQuery();
        t.commit();
    }
    double Numero(const QString& sql) {
        fb::TransactionGuard t(otro);
        fb::Statement s(&otro, &t.transaction());
        s.setSql(sql);
        s.execQuery();
        const double v = s.eof() || s.field(0).isNull() ? -1e9 : s.field(0).asDouble();
        s.close();
        return v;
    }

    // A new header for the test's customer, posted on the screen.
    void Cabecera(THALBARANESFACTURAS& f) {
        TIBDataGet& cab = DMFactu().FCabVentas;
        f.BCabVentas->InsertaLinea();
        ASSERT_TRUE(pruebas::TecleaColumna(*f.BCabVentas, cab, "Albaran", QStringLiteral("A")));
        ASSERT_TRUE(pruebas::TecleaColumna(*f.BCabVentas, cab, "Codigo", QString::number(PuestoVentas::kCliente)));
        f.Cabecera().BCabVentasAlCogerColumna(QStringLiteral("FECHADOCUMENTO"));
        f.BCabVentas->GrabaRegistro();
        ASSERT_EQ(cab.state(), fb::DataSetState::Browse) << mensajes->textos().join(" | ").toStdString();
    }
    // A line of the article typed and Enter pressed on it.
    void Linea(THALBARANESFACTURAS& f, const char* articulo, int unidades) {
        TIBDataGet& lin = DMFactu().FLinVentas;
        if (lin.state() != fb::DataSetState::Insert) f.BLinVentas->InsertaLinea();
        ASSERT_EQ(lin.state(), fb::DataSetState::Insert);
        ASSERT_TRUE(pruebas::TecleaColumna(*f.BLinVentas, lin, "Articulo", QString::fromLatin1(articulo)));
        ASSERT_TRUE(pruebas::TecleaColumna(*f.BLinVentas, lin, "Unidades", QString::number(unidades)));
        f.BLinVentas->GrabaRegistro();
    }
    double Vendidas(const char* articulo) {
        return Numero(QStringLiteral("select sum( UnidadesV ) from Stocks where CodigoStocks = '%1'")
                          .arg(QString::fromLatin1(articulo)));
    }
    QString Cabeceras() const {
        return QStringLiteral(" from CabVentas where Codigo = %1").arg(PuestoVentas::kCliente);
    }

    // Two notes of the customer waiting for their invoice, 701 and 702, and the series' lock row.
    void Notas() {
        for (int d : {701, 702})
            Ejecuta(QStringLiteral("insert into CabVentas (Documento, Periodo, Albaran, FechaAlb, Codigo, Cliente, "
                                   "Denominacion, Almacen) values (%1, '%2', 'A00%1', '%2-03-01', %3, '43%4', "
                                   "'Ferreteria Puestos SL', 1)")
                        .arg(d)
                        .arg(QString::fromLatin1(PuestoVentas::kPeriodo))
                        .arg(PuestoVentas::kCliente)
                        .arg(PuestoVentas::kCliente, 7, 10, QLatin1Char('0')));
        Ejecuta(QStringLiteral("insert into NumerosCuentas (Clase, Numero) values ('VLF', %1)")
                    .arg(QString::fromLatin1(PuestoVentas::kPeriodo)));
    }
    static TFiltroFacturacion Filtro() {
        TFiltroFacturacion f;
        f.Serie = QStringLiteral("F");
        f.FechaFactura = QStringLiteral("15/03");
        return f;
    }
    QString Factura(int documento) {
        fb::TransactionGuard t(otro);
        fb::Statement s(&otro, &t.transaction());
        s.setSql(QStringLiteral("select coalesce( Factura, '' ) from CabVentas where Documento = %1").arg(documento));
        s.execQuery();
        const QString f = s.eof() ? QStringLiteral("?") : s.field(0).asString().trimmed();
        s.close();
        return f;
    }
    // What the run of the other workstation holds: the series' lock, as a long invoicing run does.
    static QString CerrojoSerieF() {
        return QStringLiteral("update NumerosCuentas set Numero = Numero where Clase = 'VLF' and Numero = %1")
            .arg(QString::fromLatin1(PuestoVentas::kPeriodo));
    }

    fb::Attachment otro;
    std::unique_ptr<ModulosDatos> modulos;
    core::RegistroMensajes* mensajes = nullptr;
    QStringList avisos;
};

TEST_F(EsperasServidor, LaLineaEsperaAlStockQueOtroPuestoTieneYSeGraba) {
    THALBARANESFACTURAS forma{ContextoPantalla(*modulos)};
    ASSERT_NO_FATAL_FAILURE(Cabecera(forma));
    ASSERT_NO_FATAL_FAILURE(Linea(forma, "TUERCA8", 1));
    ASSERT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    ASSERT_DOUBLE_EQ(Vendidas("TUERCA8"), 1);

    // The other workstation is selling the same article: its stock row is held for two seconds.
    OtroPuesto puesto(otro,
                      {QStringLiteral("update Stocks set UnidadesV = UnidadesV + 5 where CodigoStocks = 'TUERCA8'")});
    ASSERT_GT(puesto.filas(), 0);
    puesto.ConfirmaTras(2000);
    QElapsedTimer reloj;
    reloj.start();
    ASSERT_NO_FATAL_FAILURE(Linea(forma, "TUERCA8", 2));
    const qint64 ms = reloj.elapsed();

    // It waited for the other one and then went through: no box, the line and both sales counted.
    EXPECT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();
    EXPECT_GE(ms, 1500);
    EXPECT_LT(ms, 10000);
    EXPECT_EQ(Numero("select count(*) from LinVentas where Documento = ( select max( Documento )" + Cabeceras() + " )"),
              2);
    EXPECT_DOUBLE_EQ(Vendidas("TUERCA8"), 8);
    // The other's commit ends the wait with a conflict: the save ran again with the waiting state
    // shown, and taken away after.
    EXPECT_EQ(avisos, (QStringList{"Esperando a otro puesto ...", "fin"}));
}

TEST_F(EsperasServidor, UnaLineaQueEsperaDemasiadoDiceQueOtroPuestoLaTiene) {
    // One-second lock waits and a cap of one and a half: the refusal comes in a second or two.
    fb::WritePolicy corta;
    corta.lockTimeout = 1;
    fb::waitsForLocks(DMFactu().TLinVentas, corta);
    THALBARANESFACTURAS forma{ContextoPantalla(*modulos)};
    forma.Lineas().Politica.maxTime = std::chrono::milliseconds(1500);
    ASSERT_NO_FATAL_FAILURE(Cabecera(forma));
    ASSERT_NO_FATAL_FAILURE(Linea(forma, "TUERCA8", 1));
    ASSERT_TRUE(mensajes->textos().isEmpty()) << mensajes->textos().join(" | ").toStdString();

    OtroPuesto puesto(otro, {QStringLiteral("update Stocks set UnidadesV = UnidadesV where CodigoStocks = 'TUERCA8'")});
    ASSERT_GT(puesto.filas(), 0);
    ASSERT_NO_FATAL_FAILURE(Linea(forma, "TUERCA8", 2));
    EXPECT_EQ(mensajes->textos(), QStringList{fb::conflictMessage()});
    EXPECT_EQ(avisos, (QStringList{"Esperando a otro puesto ...", "fin"}));
    // Nothing of it written, and what was typed is still there to save again.
    EXPECT_EQ(DMFactu().FLinVentas.state(), fb::DataSetState::Insert);
    EXPECT_EQ(DMFactu().FLinVentas.fieldByName("Unidades").asFloat(), 2);
    EXPECT_DOUBLE_EQ(Vendidas("TUERCA8"), 1);
}

TEST_F(EsperasServidor, LaFacturacionEsperaALaDeOtroPuestoYFactura) {
    Notas();
    // The other workstation's long run holds the series and has invoiced note 701 as F00001.
    OtroPuesto puesto(otro,
                      {CerrojoSerieF(), QStringLiteral("update CabVentas set Factura = 'F00001', FechaDocumento = "
                                                       "'1503', FechaFra = '2026-03-15' where Documento = 701")});
    ASSERT_GT(puesto.filas(), 0);
    puesto.ConfirmaTras(2000);
    QElapsedTimer reloj;
    reloj.start();
    const TResultadoFacturacion r = FacturacionAlbaranes::ProcesaFacturacion(Filtro());
    const qint64 ms = reloj.elapsed();
    // It waited for the other run, then saw its invoice: no number shared, no note taken twice.
    EXPECT_GE(ms, 1500);
    EXPECT_EQ(r.Numeros, QStringList{"F00002"});
    EXPECT_EQ(Factura(701), "F00001");
    EXPECT_EQ(Factura(702), "F00002");
    EXPECT_EQ(avisos, (QStringList{"Esperando a otro puesto ...", "fin"}));
}

TEST_F(EsperasServidor, LaFacturacionQueEsperaDemasiadoDiceQueOtroPuestoFacturaLaSerie) {
    Notas();
    OtroPuesto puesto(otro, {CerrojoSerieF()});
    ASSERT_GT(puesto.filas(), 0);
    fb::WritePolicy corta;
    corta.lockTimeout = 1;
    corta.maxTime = std::chrono::milliseconds(1500);
    const pruebas::TFalloRun r = pruebas::Falla([&] { FacturacionAlbaranes::ProcesaFacturacion(Filtro(), corta); });
    EXPECT_TRUE(r.Fallo);
    EXPECT_EQ(r.Mensaje, "Otro puesto está facturando la serie F. Vuelva a intentarlo.");
    EXPECT_EQ(avisos, (QStringList{"Esperando a otro puesto ...", "fin"}));
    EXPECT_EQ(Factura(701), "");
    EXPECT_EQ(Factura(702), "");
}

}  // namespace
