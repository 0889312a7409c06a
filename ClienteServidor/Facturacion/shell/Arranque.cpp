#include "ClienteServidor/Facturacion/shell/Arranque.h"

#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/Progreso.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/IniFile.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

FaseArranque::FaseArranque(const char* Fase) : fase_(Fase) { reloj_.start(); }

FaseArranque::~FaseArranque() {
    qCInfo(lcShell, "Arranque: %s %lld ms", fase_, static_cast<long long>(reloj_.elapsed()));
}

QString TextoNingunaEmpresa() {
    // A carriage return alone, as the system writes it.
    return QStringLiteral("Ninguna Empresa Creada ...") + QChar(13) + QStringLiteral("Ejecute Configurador ...");
}

void CreaEmpresaInicial(TDMFactu& dm) {
    esquema::ContextoEsquema ctx;
    ctx.ServidorInterBase = dm.ServidorInterBase;
    const QString fichero = "EMPRESA" + core::Reloj::hoy().toString("yy") + ".FDB";
    bool creada = false;
    {
        // One window from the first step to the last: the runs' own windows show inside it, and
        // the pauses between them never leave the screen empty.
        esquema::VentanaProgreso progreso(QStringLiteral("Ajustando Versión ..."), 0);
        creada = esquema::CreaBaseDatosEmpresa(ctx, fichero);
    }
    // The provisional file of a build under way or killed is no "*.fdb": never chosen.
    if (creada) dm.EligeBaseDatos();
}

bool ConectaEmpresa(TDMFactu& dm, QString& Titulo, const std::function<void(TDMFactu&)>& CreaEmpresa) {
    {
        FaseArranque fase("ajustes");
        // A settings file read in part would open another database, or write its defaults over
        // the user's hand edit: the user mends it first.
        for (const QString& fichero : {dm.FicheroIni(), fb::Credentials::defaultsFile()})
            if (const auto problema = fb::IniFile::check(fichero)) {
                qCWarning(lcShell).noquote() << problema->text();
                core::mensaje(core::TipoMensaje::Error,
                              problema->text() + QStringLiteral("\n\nCorríjalo y Vuelva a Entrar en el Programa ..."));
                dm.FinAplicacion = true;
                return false;
            }
        dm.LeeIniSistema();
        if (TAp().BaseDatos.isEmpty()) dm.EligeBaseDatos();
    }
    if (TAp().BaseDatos.isEmpty()) {
        FaseArranque fase("empresa inicial");
        if (CreaEmpresa)
            CreaEmpresa(dm);
        else
            CreaEmpresaInicial(dm);
    }
    if (TAp().BaseDatos.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, TextoNingunaEmpresa());
        return false;
    }
    {
        FaseArranque fase("conexion");
        if (!dm.ConectaBaseDatos() || dm.FinAplicacion) return false;
    }
    {
        FaseArranque fase("parametros");
        dm.Aplicacion->AbreConfiguracion();
        dm.CargaParametrosEmpresa();
        dm.CargaOpcionesVentas();
        dm.CargaOpcionesCompras();
        dm.CargaParametrosTextil();
        dm.CargaParametrosFabricacion();
        dm.Aplicacion->CierraConfiguracion();
    }
    Titulo = dm.MontaTitulo(QStringLiteral("Menu General "));
    FaseArranque fase("iva 2012");
    try {
        dm.AplicaCambioIva2012();
    } catch (const std::exception& e) {
        // Nothing of the change was kept and it runs again at the next start, but the user must
        // know that the rates in force are still the old ones.
        qCWarning(lcShell, "El cambio de IVA de 2012 no se pudo aplicar: %s", e.what());
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("No se ha podido aplicar el cambio de IVA de 2012:\n\n") +
                          QString::fromUtf8(e.what()));
    }
    return !dm.FinAplicacion;
}

QString TituloFechaBloqueo(const QString& Item) {
    return QStringLiteral("Fecha Bloqueo     ") + Item.left(2) + QLatin1Char('/') + Item.mid(2, 2);
}

namespace {

// The periods whose rows were found whole or made: counting them reads both periods of two large
// tables, and a complete period stays complete (new articles and accounts bring their own rows).
const QString kPeriodosPreparados = QStringLiteral("PERIODOSPREPARADOS");

QStringList PeriodosPreparados(fb::Statement& q) {
    q.setSql(QStringList{QStringLiteral("select ValorItem from Configuracion"),
                         QStringLiteral(" where Usuario = 'SYSDBA' and CodigoItem = :InItem")});
    q.param(QStringLiteral("InItem")).setString(kPeriodosPreparados);
    q.execQuery();
    const QString valor = q.eof() ? QString() : q.field(0).asString();
    q.close();
    return valor.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

}  // namespace

bool CompruebaFilasPeriodo(TDMFactu& dm) {
    const QString periodo = TAp().Periodo;
    const QString anterior = TIBFunciones::AnoAnterior(periodo);
    bool difieren = false;
    QStringList preparados;
    {
        fb::TransactionGuard t(dm.DataFactu);
        fb::Statement q(&dm.DataFactu, &t.transaction());
        preparados = PeriodosPreparados(q);
        if (preparados.contains(periodo)) return false;
        const auto cuenta = [&q](const QStringList& sql, const QString& ano) {
            q.setSql(sql);
            q.param(QStringLiteral("InPeriodo")).setString(ano);
            q.execQuery();
            const qint64 n = q.eof() ? 0 : q.field(0).asInt64();
            q.close();
            return n;
        };
        const QStringList cuentas{QStringLiteral("select Count( CodigoTotCuentas ) from TotCuentas"),
                                  QStringLiteral("where Periodo = :InPeriodo")};
        const QStringList stocks{QStringLiteral("select Count( CodigoStocks ) from Stocks"),
                                 QStringLiteral("where Periodo = :InPeriodo")};
        difieren = cuenta(cuentas, periodo) != cuenta(cuentas, anterior) ||
                   cuenta(stocks, periodo) != cuenta(stocks, anterior);
        t.commit();
    }
    if (difieren) DMProcesos().PreparaNuevoPeriodo();
    // Only once the rows are whole: a failure above reaches the caller and the next start checks again.
    preparados << periodo;
    fb::TransactionGuard t(dm.DataFactu);
    fb::Statement q(&dm.DataFactu, &t.transaction());
    q.setSql(QStringList{QStringLiteral("update or insert into Configuracion( Usuario, CodigoItem, ValorItem )"),
                         QStringLiteral("       values( 'SYSDBA', :InItem, :InValor )"),
                         QStringLiteral("       matching( Usuario, CodigoItem )")});
    q.param(QStringLiteral("InItem")).setString(kPeriodosPreparados);
    q.param(QStringLiteral("InValor")).setString(preparados.join(QLatin1Char(',')));
    q.execQuery();
    t.commit();
    return difieren;
}
