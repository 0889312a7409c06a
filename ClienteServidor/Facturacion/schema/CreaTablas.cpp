/*
 * Builds and upgrades a company database in stages. It creates or extends every catalogue table in
 * a fixed order, writes starting parameters and base data, then recompiles generators, views,
 * procedures and referential integrity through the script classes. Each stage runs through Paso,
 * or through CorreScript for script methods; both turn a database error into a FalloEsquema naming
 * the step and, where known, the statement, so the first failure stops the whole run. The public
 * entry points catch that failure, keep it in UltimoFallo and show it. CreaBaseDatosEmpresa adds
 * the life of a new file: probe, lock, build under a provisional name, stamp the version, rename.
 */
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"
#include "ClienteServidor/Facturacion/schema/DisenosIniciales.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"
#include "ClienteServidor/Facturacion/schema/Progreso.h"
#include "ClienteServidor/Facturacion/schema/RegistroEsquema.h"
#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "ClienteServidor/Facturacion/schema/ScriptsImportes.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSContabilidad.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"
#include "ClienteServidor/Facturacion/schema/THSCRIPTSKestrima.h"
#include "IBObjetos/core/ParametrosIniciales.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Script.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace esquema {

namespace {

// The progress title shared by the table stage and the script stages.
const QString kAjustandoVersion = QStringLiteral("Ajustando Versión ...");

// The step tables hold UTF-8 literals, some with accented letters, so they are decoded as UTF-8.
QString Texto(const char* t) { return QString::fromUtf8(t); }

// Runs one step; any database error becomes a failure of that step.
template <class F>
void Paso(const QString& paso, F&& f) {
    // A FalloEsquema from an inner step passes unchanged, keeping its own step name and statement.
    // Other errors get this step's name and no statement, and exceptions outside std::exception
    // pass through untouched.
    try {
        f();
    } catch (const FalloEsquema&) {
        throw;
    } catch (const fb::Error& e) {
        throw FalloEsquema(paso, QString(), e.message());
    } catch (const std::exception& e) {
        throw FalloEsquema(paso, QString(), QString::fromLocal8Bit(e.what()));
    }
}

// Runs one script method: the component's handlers keep the statement they gave up on, and that
// stops the whole run here.
template <class F>
void CorreScript(ContextoEsquema& ctx, const QString& paso, F&& f) {
    // Cleared first: the handlers only ever set the failure, so one left by an earlier script
    // would otherwise be blamed on this step.
    ctx.LimpiaFalloScript();
    Paso(paso, f);
    // The handler answers Stop without throwing, so the method may return normally; this check
    // turns the recorded failure into a thrown one.
    if (ctx.UltimoFalloScript.hay) {
        const auto fallo = ctx.UltimoFalloScript;
        // Cleared again after the copy, so the context carries no failure into the next script.
        ctx.LimpiaFalloScript();
        throw FalloEsquema(paso, fallo.sentencia, fallo.mensaje);
    }
}

// Read from the workstation settings each time it is called.
QString Administrador(const ContextoEsquema& ctx) { return fb::Credentials::administrator(ctx.IniEstacion).password; }

// The statements TIBDataGet::AjustaTabla is about to run: the missing columns, the primary key.
void ObservaAjusteTabla(TIBDataGet& d) {
    fb::Attachment& db = *d.database();
    QStringList columnas;
    {
        // A prepared "Select *" gives the existing column names without fetching rows; the
        // transaction is rolled back because it only read.
        fb::TransactionGuard tr(db);
        fb::Statement s(&db, &tr.transaction());
        s.setSql(QStringLiteral("Select * From ") + d.NombreTabla);
        s.prepare();
        // Names are compared trimmed and upper-case on both sides, so case or padding does not
        // make a present column look missing.
        for (const fb::Column& c : s.columns()) columnas << c.name.trimmed().toUpper();
        tr.rollback();
    }
    bool conClave = false;
    for (const auto& c : d.IBCamposGet) {
        if (!columnas.contains(c->NombreCampo.trimmed().toUpper())) Observa(d.TextoAnadeColumna(*c));
        if (c->ClavePrimaria && !conClave) {
            Observa(d.TextoAnadeClavePrimaria(*c));  // one key, however many columns
            conClave = true;
        }
    }
}

// One table step: create the table when missing (and load it when it has a loader), else extend
// it; then its indices. Configuracion is never extended.
void EjecutaPasoTabla(ContextoEsquema& ctx, const PasoTabla& p) {
    TIBDataGet& d = ctx.Tabla(Texto(p.tabla));
    const QString paso = QStringLiteral("Tabla ") + d.NombreTabla;
    QString sentencia;
    try {
        d.close();
        d.selectSql = QStringList{QStringLiteral("Select * From ") + Texto(p.tabla)};
        // When FaltaTabla answers 1, the table is created; any other answer goes to the extend
        // branch.
        if (d.FaltaTabla() == 1) {
            // As TIBDataGet::CreaTabla, but the indices go through CreaIndices below, which skips a
            // name the database already has: index names are database-wide, and the catalogue
            // declares one name on two tables.
            sentencia = d.TextoCreaTabla();
            // A table with no declared field would give an empty statement, so it fails here as a
            // database error of this step.
            if (sentencia.isEmpty()) throw fb::Error(QStringLiteral("La tabla no tiene campos declarados"));
            Observa(sentencia);
            d.PreparaSQL();
            d.IBSQLInterno.setSql(sentencia);
            d.IBSQLInterno.execQuery();
            // Committed before any loader runs, so the new table exists for the loaders, which
            // work through the connection rather than this dataset.
            d.TRSQLInterno.commit();
            sentencia.clear();
            const QString tabla = d.NombreTabla.toUpper();
            // Only these three tables get rows when created. Names are compared upper-case, so the
            // catalogue's spelling ("MaestroCuentas") still matches.
            if (tabla == QLatin1String("MAESTROCUENTAS"))
                CargaMaestroCuentas(ctx.DataFactu);
            else if (tabla == QLatin1String("CUENTASANUALES"))
                ImportaCuentasAnuales(ctx.DataFactu);
            else if (tabla == QLatin1String("NUEVOPLAN"))
                ImportaPlan2008(ctx.DataFactu);
        } else if (d.NombreTabla.compare(QLatin1String("Configuracion"), Qt::CaseInsensitive) != 0) {
            // Only with an observer: the columns and key to add are worked out before AjustaTabla
            // runs them.
            if (ObservadorSentencias()) ObservaAjusteTabla(d);
            d.AjustaTabla();
        }
        // The index test runs before CreaIndices makes the missing ones, so the observer sees just
        // the indices about to be created.
        if (ObservadorSentencias())
            for (const auto& i : d.IBIndicesGet)
                if (!d.ExisteIndice(i->NombreIndice)) Observa(d.TextoCreaIndice(*i));
        d.CreaIndices();
    } catch (const FalloEsquema&) {
        throw;
    } catch (const fb::Error& e) {
        // When no create statement was kept, the text is whatever the dataset's internal query
        // last held.
        if (sentencia.isEmpty()) sentencia = d.IBSQLInterno.sql();
        throw FalloEsquema(paso, sentencia, e.message());
    }
}

void AjustaVersionTablasOLanza(ContextoEsquema& ctx) {
    VentanaProgreso progreso(kAjustandoVersion, 62);
    fb::Attachment& db = ctx.DataFactu;
    // The connection may already be open; it is opened only when it is not.
    Paso(QStringLiteral("Conexión"), [&] {
        if (!db.connected()) db.connect();
    });

    progreso.PonTexto(QStringLiteral("Borrado A"));
    progreso.Avanza();
    // Both cleanup scripts run before any table step.
    EjecutaBorradoA(ctx, db);
    progreso.PonTexto(QStringLiteral("Borrado B"));
    progreso.Avanza();
    EjecutaBorradoB(ctx, db);

    const std::vector<PasoTabla>& pasos = PasosTablas();
    // Steps are numbered from 1 by their position in PasosTablas, so step 46 is Configuracion and
    // step 80 is NuevoPlan.
    const auto paso = [&](int numero) { EjecutaPasoTabla(ctx, pasos[static_cast<size_t>(numero - 1)]); };
    // A step without text leaves the window showing the previous one.
    const auto texto = [&](int numero) {
        if (const char* t = pasos[static_cast<size_t>(numero - 1)].texto) progreso.PonTexto(Texto(t));
    };
    // Steps 1 to 79 show their text, run, then advance. The loops end at 98, the number of entries
    // in PasosTablas, so a new entry needs its bound raised.
    for (int n = 1; n <= 79; ++n) {
        texto(n);
        paso(n);
        progreso.Avanza();
        // The parameter store's statements are its own again, whatever the step left there.
        if (n == 46) TIBAplicacion::DeclaraConfiguracion(ctx.FConfiguracion());
    }
    // Parameters are written twice around step 80 (NuevoPlan): once before that table is created
    // and loaded, and once after.
    const auto parametros = [&] {
        Paso(QStringLiteral("Parámetros"),
             [&] { ParametrosIniciales(ctx.Aplicacion(), ctx.AnoCorto, ctx.CuentasDefecto); });
    };
    parametros();
    paso(80);
    progreso.Avanza();
    // Commits what the first call left pending; the table is no longer empty.
    parametros();
    // Steps 81 to 89 advance before they run, unlike the first block.
    for (int n = 81; n <= 89; ++n) {
        texto(n);
        progreso.Avanza();
        paso(n);
    }
    // Steps 90 to 98 have no text, so the window keeps showing "Lineas Terceros" from step 89.
    for (int n = 90; n <= 98; ++n) {
        progreso.Avanza();
        paso(n);
    }

    // The company parameters are read only now, once Configuracion holds the starting values. They
    // fill ctx.Cuentas and ctx.Conceptos, which the next two steps write.
    Paso(QStringLiteral("Parámetros Empresa"), [&] { ctx.CargaParametrosEmpresa(); });
    progreso.Avanza();
    Paso(QStringLiteral("Cuentas Básicas"), [&] { CreaCuentasBasicas(db, ctx.Cuentas); });
    Paso(QStringLiteral("Conceptos Básicos"), [&] { CreaConceptosBasicos(db, ctx.Conceptos); });
    progreso.Avanza();
    Paso(QStringLiteral("Forma de Pago Básica"), [&] { CreaFormaPagoBasica(db); });
    Paso(QStringLiteral("Almacén Básico"), [&] { CreaAlmacenBasico(db); });

    // Every step committed its own work: what closing finds still open (reads) is rolled back.
    Paso(QStringLiteral("Desconexión"), [&] { db.disconnect(); });
    progreso.Avanza();
}

void RecompilaBaseDatosOLanza(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script) {
    // The password is read from the settings only the first time; later runs reuse the one kept in
    // the context, and the compiler gets the same.
    if (ctx.PasswordAdministrador.isEmpty()) ctx.PasswordAdministrador = Administrador(ctx);
    ctx.IBCompilador.Password = ctx.PasswordAdministrador;
    Paso(QStringLiteral("Conexión"), [&] {
        if (!db.connected()) db.connect();
    });
    // The declarations are read under ";", whatever an earlier recompilation left in force.
    script.resetTerminator();
    // Each call below stops the run on its first failure, so a later stage never runs over a
    // half-done earlier one.
    DeclaraFuncionesExternas(ctx, db, script);
    EjecutaCreaGeneradores(ctx, db);
    Paso(QStringLiteral("Índices"), [&] { AseguraIndicesConsulta(db); });
    // The word table is ensured here, before the scripts, and filled only after them.
    Paso(QStringLiteral("Palabras Artículos"), [&] { AseguraPalabrasArticulos(db); });
    RecompilaVistasLaboratorio(ctx, db, script);
    RecompilaScriptsFacturacion(ctx, db, script);
    RecompilaScriptsContabilidad(ctx, db, script);
    RecompilaIntegridadReferencial(ctx, db, script);
    Paso(QStringLiteral("Importes"), [&] { ScriptImportesValidos(db); });
    // After the scripts: the words are split by their procedure.
    Paso(QStringLiteral("Palabras Artículos"), [&] {
        if (!db.connected()) db.connect();
        LlenaPalabrasArticulos(db);
    });
    // EjecutaLimpiaFuentes leaves the connection closed.
    EjecutaLimpiaFuentes(ctx, ctx.DataFactu);
    // Shown only when every stage passed; any failure has already thrown.
    core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Base de Datos Recompilada ..."), core::Botones::Ok);
}

// Drops the database the connection names, if it can be reached at all; a file of this machine
// that the engine could not drop goes as a plain file.
void DescartaBaseDatos(ContextoEsquema& ctx) {
    // The name is taken first, so the file is still known if the drop fails.
    const QString nombre = ctx.DataFactu.databaseName();
    try {
        // Dropping needs an open connection; any failure here is only logged.
        if (!ctx.DataFactu.connected()) ctx.DataFactu.connect();
        ctx.DataFactu.dropDatabase();
    } catch (const fb::Error& e) {
        // Below, a file of this machine goes as a plain file; the build's own failure is the one told.
        qCWarning(lcEsquema, "No se pudo borrar la base de datos a medio hacer: %s", qUtf8Printable(e.message()));
    }
    const fb::DatabaseLocation sitio = fb::DatabaseLocation::parse(nombre);
    // A server database, or a file already gone, needs nothing more.
    if (!sitio.embedded() || !QFileInfo::exists(sitio.path)) return;
    try {
        // Closed first, so this connection does not hold the local file while it is removed.
        ctx.DataFactu.disconnect();
    } catch (const fb::Error& e) {
        // The removal below says whether the file went.
        qCWarning(lcEsquema, "No se pudo cerrar la base de datos a medio hacer: %s", qUtf8Printable(e.message()));
    }
    if (!QFile::remove(sitio.path))
        qCWarning(lcEsquema, "No se pudo borrar el fichero a medio hacer %s", qUtf8Printable(sitio.path));
}

// Whether the file opens as a database with the administrator's credentials.
bool Responde(ContextoEsquema& ctx, const QString& fichero) {
    // A separate attachment, so the probe leaves the context's connection and its settings
    // untouched.
    fb::Attachment sonda;
    sonda.setDatabaseName(ctx.NombreCompleto(fichero));
    sonda.setParams(QStringList{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + Administrador(ctx)});
    try {
        sonda.connect();
        sonda.disconnect();
        return true;
    } catch (const fb::Error& e) {
        // No answer: the database is built, unless a file is there (checked on creation).
        qCWarning(lcEsquema, "La base de datos no responde, se construye: %s", qUtf8Printable(e.message()));
        return false;
    }
}

// A new database of this machine is built under a name of its own and takes the company's name
// only once complete, so that a run killed half-way (or a power cut) never leaves a file the next
// start would open as a company. The lock keeps two programs from building the same one; the
// lock of a killed run dies with it, and the next run takes it over.
struct Provisional {
    QString fichero;                     // the name it is built under
    std::unique_ptr<QLockFile> cerrojo;  // held while it is built
    QString ruta;                        // its file
    QString destino;                     // the company's file
};

// Takes the building of the company's file: a provisional name under lock, with whatever a killed
// run left there removed. Without a file of this machine (a server's folder) it is built in place.
// False when another program is building it now.
bool PreparaProvisional(ContextoEsquema& ctx, const QString& fichero, Provisional& p) {
    // Set first: a server folder returns here with the company's own name and no lock, so the
    // database is built in place.
    p.fichero = fichero;
    const fb::DatabaseLocation sitio = fb::DatabaseLocation::parse(ctx.NombreCompleto(fichero));
    if (!sitio.embedded()) return true;
    p.destino = sitio.path;
    // For "empresa.fdb" the build goes to "empresa.fdb.nueva", locked by "empresa.fdb.nueva.lock"
    // beside it.
    p.fichero = NombreProvisional(fichero);
    p.ruta = fb::DatabaseLocation::parse(ctx.NombreCompleto(p.fichero)).path;
    p.cerrojo = std::make_unique<QLockFile>(p.ruta + QStringLiteral(".lock"));
    // Only a dead owner frees it: a busy machine may take minutes to build.
    p.cerrojo->setStaleLockTime(0);
    // tryLock(0) does not wait. A lock held by a live program gives LockFailedError and false; any
    // other failure, such as a lock file that cannot be made, stops the run.
    if (!p.cerrojo->tryLock(0)) {
        if (p.cerrojo->error() == QLockFile::LockFailedError) return false;
        throw FalloEsquema(QStringLiteral("Creación"), QString(),
                           QStringLiteral("No se pudo crear ") + p.ruta + QStringLiteral(".lock"));
    }
    // A provisional file left by a killed run is removed, so the build starts from nothing.
    if (QFileInfo::exists(p.ruta) && !QFile::remove(p.ruta))
        throw FalloEsquema(QStringLiteral("Creación"), QString(), QStringLiteral("No se pudo borrar ") + p.ruta);
    return true;
}

// Shows a failed run and keeps it for the caller.
void Informa(ContextoEsquema& ctx, const QString& cabecera, const FalloEsquema& f) {
    // A copy is kept, so the caller can read the step, statement and message after the box is
    // closed.
    ctx.UltimoFallo = std::make_unique<FalloEsquema>(f);
    core::mensaje(core::TipoMensaje::Error, cabecera + QStringLiteral("\n\n") + f.texto());
}

}  // namespace

const std::vector<PasoTabla>& PasosTablas() {
    // The first text shows in the progress window (nullptr keeps the previous one), and the second
    // names the catalogue table. Steps run by position from 1, so inserting or moving an entry
    // shifts the numbered checks for 46 (Configuracion) and 80 (NuevoPlan) and the loop bounds.
    static const std::vector<PasoTabla> pasos = {
        {"Cuentas", "Cuentas", "DMFactu.FCuentas"},
        {"Maestro Cuentas", "MaestroCuentas", "DMFactu.FMaestroCuentas"},
        {"Representantes", "Representantes", "DMTablas.FRepresentantes"},
        {"Formas Pago", "FormasPago", "DMTablas.FFormasPago"},
        {"Almacenes", "Almacenes", "DMTablas.FAlmacenes"},
        {"Centros Coste", "CentrosCoste", "DMTablas.FCentrosCoste"},
        {"Referencias Clientes", "ReferenciasClientes", "DMTablas.FReferenciasClientes"},
        {"Zonas Ventas", "ZonasVenta", "DMTablas.FZonasVenta"},
        {"Divisas", "Divisas", "DMTablas.FDivisas"},
        {"Agencias TTe.", "AgenciasTTe", "DMTablas.FAgenciasTte"},
        {"Tarifas Familia", "TarifasFamilia", "DMTablas.FTarifasFamilia"},
        {"Precios Especiales", "PreciosEspeciales", "DMTablas.FPreciosEspeciales"},
        {"Periodicos", "Periodicos", "DMTablas.FPeriodicos"},
        {"Formatos", "Azulejo", "DMTablas.FAzulejo"},
        {"Articulos", "Articulos", "DMFactu.FArticulos"},
        {"Escandallos", "Escandallos", "DMFactu.FEscandallos"},
        {"Stocks", "Stocks", "DMFactu.FSTocks"},
        {"MultiAlmacen", "MultiAlmacen", "DMFactu.FMultiAlmacen"},
        {"MultiCódigos", "MultiCodigos", "DMFactu.FMultiCodigos"},
        {"Cabeceras Ventas", "CabVentas", "DMFactu.FCabVentas"},
        {"Lineas Ventas", "LinVentas", "DMFactu.FLinVentas"},
        {"Totales Ventas", "TotVentas", "DMFactu.FTotVentas"},
        {"Tickets", "Tickets", "DMFactu.FTickets"},
        {"Cabeceras Compras", "CabCompras", "DMFactu.FCabCompras"},
        {"Lineas Compras", "LinCompras", "DMFactu.FLinCompras"},
        {"Totales Compras", "TotCompras", "DMFactu.FTotCompras"},
        {"Recibos Tesoreria", "RecibosTesoreria", "DMFactu.FRecibosTesoreria"},
        {"Precios Mensajeria", "PreciosMensajeria", "DMTablas.FPreciosMensajeria"},
        {"Kilos Mensajeria", "KilosMensajeria", "DMTablas.FKilosMensajeria"},
        {"Traspases", "Traspases", "DMFactu.FTraspases"},
        {"Regula Stocks", "RegulaStocks", "DMFactu.FRegulaStocks"},
        {"Estadísticas", "Estadisticas", "DMTemporales.FEstadisticas"},
        {"Inventario", "Inventario", "DMTemporales.FInventario"},
        {"Cabeceras Pedidos Ventas", "CabPedidosVentas", "DMPedidos.FCabPedidosVentas"},
        {"Lineas Pedidos Ventas", "LinPedidosVentas", "DMPedidos.FLinPedidosVentas"},
        {"Cabeceras Pedidos Compras", "CabPedidosCompras", "DMPedidos.FCabPedidosCompras"},
        {"Lineas Pedidos Compras", "LinPedidosCompras", "DMPedidos.FLinPedidosCompras"},
        {"Pedidos Bajo Minimos", "PedidosBajoMinimos", "DMPedidos.FPedidosBajoMinimos"},
        {"Costes Nivel", "CosteNivel", "DMTablas.FCosteNivel"},
        {"Estadisticas Nivel", "EstadisticaNivel", "DMTemporales.FEstadisticaNivel"},
        {"Vehiculos", "Vehiculo", "DMTablas.FVehiculo"},
        {"Tesoreria", "Tesoreria", "DMTeso.FTesoreria"},
        {"RiesgoCliente", "RiesgoCliente", "DMTeso.FRiesgoCliente"},
        {"Apuntes", "Apuntes", "DMConta.FApuntes"},
        {"Usuarios", "Usuarios", "DMTablas.FUsuarios"},
        {"Configuracion", "Configuracion", "DMFactu.FConfiguracion"},
        {"Diseños Documentos", "DisenosDocumentos", "DMFactu.FDisenosDocumentos"},
        {"Banco", "Bancos", "DMTeso.FBanco"},
        {"Anterior", "Anterior", "DMConta.FAnterior"},
        {"Conceptos", "Conceptos", "DMConta.FConceptos"},
        {"Extractos", "Extractos", "DMConta.FExtractos"},
        {"Cuentas", "TotCuentas", "DMConta.FTotCuentas"},
        {"Totales Cuentas", "Gastos", "DMConta.FGastosAutonomos"},
        {"Autónomos", "Autonomos", "DMConta.FAutonomos"},
        {"Amortización", "Amortizacion", "DMConta.FAmortizacion"},
        {"Cuentas Anuales", "CuentasAnuales", "DMConta.FCuentasAnuales"},
        {"Ubicaciones", "Ubicaciones", "DMTablas.FUbicaciones"},
        {"Historico Remesas", "HistoricoRemesas", "DMTeso.FHistoricoRemesas"},
        {"Gráficos", "Graficos", "DMFactu.FGraficos"},
        {"Histórico", "Historico", "DMFactu.FHistorico"},
        {"Agenda", "Agenda", "DMConta.FAgenda"},
        {"Contado", "Contado", "DMFactu.FContado"},
        {"Mensajes", "Mensajes", "DMTablas.FMensajes"},
        {"Caja", "Caja", "DMFactu.FCaja"},
        {"Objetivo Referencias", "ObjetivoRef", "DMFactu.FObjetivoRef"},
        {"Correos", "Correo", "DMTablas.FCorreo"},
        {"Sincroniza", "Sincroniza", "DMTablas.FSincroniza"},
        {"Produccion", "Produccion", "DMProdu.FProduccion"},
        {"CabOrdenPro", "CabOrdenPro", "DMProdu.FCabOrdenPro"},
        {"LinOrdenPro", "LinOrdenPro", "DMProdu.FLinOrdenPro"},
        {"LineasPro", "LineasPro", "DMProdu.FLineasPro"},
        {"MaquinasPro", "MaquinasPro", "DMProdu.FMaquinasPro"},
        {"PartesPro", "PartesPro", "DMProdu.FPartesPro"},
        {"Chicos", "Chicos", "DMTablas.FChicos"},
        {"Fideliza", "Fideliza", "DMTablas.FFideliza"},
        {"Tecnicas", "Tecnicas", "DMPedidos.FTecnicas"},
        {"Formatos Pro", "FormatosPro", "DMProdu.FFormatosPro"},
        {"Asunto", "Asunto", "DMTablas.FAsunto"},
        {"Predefinido", "Predefinido", "DMConta.FPredefinido"},
        {nullptr, "NuevoPlan", "DMConta.FNuevoPlan"},
        {"Tipo Incidencia", "TipoIncidencia", "DMDCalidad.FTipoIncidencia"},
        {"Area Incidencia", "AreaIncidencia", "DMDCalidad.FAreaIncidencia"},
        {"Incidencia", "Incidencia", "DMDCalidad.FIncidencia"},
        {"Fechas Caducidad", "Caducidad", "DMTablas.FCaducidad"},
        {"Información", "Informacion", "DMTablas.FInformacion"},
        {"Accesos", "Accesos", "DMConta.FAccesos"},
        {"Cunicultores", "Conejo", "DMProdu.FConejo"},
        {"Cabecera Terceros", "CabTerceros", "DMProdu.FCabTerceros"},
        {"Lineas Terceros", "LinTerceros", "DMProdu.FLinTerceros"},
        {nullptr, "TramosDescuentos", "DMTablas.FTramosDescuentos"},
        {nullptr, "Traducciones", "DMTablas.FTraducciones"},
        {nullptr, "Seguimiento", "DMTablas.FSeguimiento"},
        {nullptr, "Borrados", "DMTablas.FBorrados"},
        {nullptr, "Firmas", "DMTablas.FFirmas"},
        {nullptr, "Cobros", "DMTeso.FCobros"},
        {nullptr, "NumerosCuentas", "DMFactu.FNumerosCuentas"},
        {nullptr, "Lotes", "DMFactu.FLotes"},
        {nullptr, "LotVentas", "DMFactu.FLotVentas"},
    };
    return pasos;
}

QString NombreProvisional(const QString& fichero) { return fichero + QStringLiteral(".nueva"); }

bool CreaFicheroBaseDatos(ContextoEsquema& ctx, const QString& fichero) {
    fb::Attachment& db = ctx.DataFactu;
    try {
        // The same connection is reused, so it is closed first, then takes the new name and the
        // administrator's parameters.
        db.disconnect();
        db.setDatabaseName(ctx.NombreCompleto(fichero));
        const fb::Credentials c = fb::Credentials::administrator(ctx.IniEstacion);
        // The database character set is given only here, at creation.
        db.setParams(QStringList{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + c.password,
                                 QStringLiteral("set_db_charset=ISO8859_1")});
        db.createDatabase();
        return true;
    } catch (const fb::Error& e) {
        // The reconnection that always follows tells the user.
        qCWarning(lcEsquema, "No se pudo crear la base de datos: %s", qUtf8Printable(e.message()));
        return false;
    }
}

bool ReconectaBaseDatos(ContextoEsquema& ctx, const QString& fichero) {
    fb::Attachment& db = ctx.DataFactu;
    try {
        db.disconnect();
        db.setDatabaseName(ctx.NombreCompleto(fichero));
        // Reconnects as SYSDBA with the password from the settings, whatever the connection held
        // before.
        db.setParams(QStringList{QStringLiteral("password=") + Administrador(ctx), QStringLiteral("user_name=SYSDBA")});
        db.connect();
        return true;
    } catch (const fb::Error& e) {
        try {
            db.disconnect();
        } catch (const fb::Error& d) {
            // The failure that matters is the connection's, told below; this one only goes to the log.
            qCWarning(lcEsquema, "No se pudo cerrar la conexión fallida: %s", qUtf8Printable(d.message()));
        }
        // Kept in the context, so CreaBaseDatosEmpresa can rethrow this very failure.
        ctx.UltimoFallo = std::make_unique<FalloEsquema>(QStringLiteral("Conexión"), QString(), e.message());
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Error en Conexión ..."));
        return false;
    }
}

bool CreaBaseDatosEmpresa(ContextoEsquema& ctx, const QString& fichero) {
    // Checks that change nothing run first: a missing period or a bad file name ends here with a
    // message.
    if (ctx.AnoCorto.trimmed().isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Periodo Erroneo ..."));
        return false;
    }
    if (!FicheroValido(fichero)) {
        core::mensaje(core::TipoMensaje::Error,
                      QStringLiteral("Nombre de Base de Datos no válido: solo letras y números ..."));
        return false;
    }

    // A database that answers is only reconnected; one that does not is built.
    bool construir = !Responde(ctx, fichero);
    bool creada = false;
    Provisional provisional;
    try {
        QString palabraPaso;
        if (construir) {
            palabraPaso = PalabraPasoInicial(ctx.IniEstacion);
            // Checked before anything is built, so that no half-made database is left.
            if (palabraPaso.isEmpty())
                throw FalloEsquema(QStringLiteral("Usuario Administrador"), QString(),
                                   QStringLiteral("Falta la palabra de paso inicial (Usuarios/PalabraPasoInicial)"));
            // For a server folder no lock is taken: cerrojo stays empty and the file name stays
            // the company's.
            if (!PreparaProvisional(ctx, fichero, provisional))
                throw FalloEsquema(QStringLiteral("Creación"), QString(),
                                   QStringLiteral("Otro programa está creando ") + ctx.NombreCompleto(fichero));
            // Another program may have finished it since the probe.
            if (provisional.cerrojo && Responde(ctx, fichero)) construir = false;
        }
        if (construir) {
            // A file that is there but did not answer is never built over.
            if (!provisional.destino.isEmpty() && QFileInfo::exists(provisional.destino))
                throw FalloEsquema(QStringLiteral("Creación"), QString(),
                                   QStringLiteral("No se pudo crear ") + ctx.NombreCompleto(fichero));
            if (!CreaFicheroBaseDatos(ctx, provisional.fichero))
                throw FalloEsquema(QStringLiteral("Creación"), QString(),
                                   QStringLiteral("No se pudo crear ") + ctx.NombreCompleto(fichero));
            // From here on, a failure drops what was made, in the catch below.
            creada = true;
        }
        // Building goes on under the provisional name; an existing database is used under its own.
        const QString enObra = construir ? provisional.fichero : fichero;
        if (!ReconectaBaseDatos(ctx, enObra)) {
            // For an existing database the reconnection has already shown its message, so it
            // returns without a second one.
            if (!construir) return false;
            throw FalloEsquema(*ctx.UltimoFallo);
        }
        if (construir) {
            // A new file: a crash half-way leaves nothing worth keeping, so no waiting for the disk.
            SinEscrituraForzada sinForzar(ctx.DataFactu.databaseName(), ctx.DataFactu.params());
            AjustaVersionTablasOLanza(ctx);
            RecompilaBaseDatosOLanza(ctx, ctx.DataFactu, ctx.ScriptFactu);
            // Reconnected because the recompilation's last stage, EjecutaLimpiaFuentes, leaves the
            // connection closed.
            if (!ReconectaBaseDatos(ctx, enObra)) throw FalloEsquema(*ctx.UltimoFallo);
            EjecutaNumeroAlmacenes(ctx, ctx.DataFactu, ctx.ScriptFactu);
            // After the recompilation: each row takes its key from the designs' procedure.
            Paso(QStringLiteral("Diseños Estándar"), [&] { CreaDisenosEstandar(ctx.DataFactu); });
            Paso(QStringLiteral("Usuario Administrador"),
                 [&] { CreaUsuarioAdministrador(ctx.DataFactu, palabraPaso); });
            // Built by this program, so already at its version: the first start has nothing to adjust.
            Paso(QStringLiteral("Versión"), [&] {
                TIBDataGet& usuarios = ctx.FUsuarios();
                usuarios.PreparaSQL();
                fb::TransactionGuard tr(usuarios.TRSQLInterno);
                usuarios.IBSQLInterno.addLine(
                    QStringLiteral("insert into Configuracion( Usuario, CodigoItem, ValorItem )"));
                usuarios.IBSQLInterno.addLine(
                    QStringLiteral("            values( 'SYSDBA', 'VERSION', :InValorItem )"));
                usuarios.IBSQLInterno.param(QStringLiteral("InValorItem"))
                    .setString(QString::fromLatin1(VersionEsquema));
                usuarios.IBSQLInterno.execQuery();
                tr.commit();
            });
            // Forced writes are restored before the rename, so the file takes the company name in
            // its normal mode.
            Paso(QStringLiteral("Escritura forzada"), [&] { sinForzar.termina(); });
            if (provisional.cerrojo)
                Paso(QStringLiteral("Nombre de la Base de Datos"), [&] {
                    // Closed first, so this program does not hold the file open during the rename.
                    ctx.DataFactu.disconnect();
                    // Never over a file that appeared meanwhile: the rename refuses it.
                    if (!QFile::rename(provisional.ruta, provisional.destino))
                        throw fb::Error(QStringLiteral("No se pudo renombrar ") + provisional.ruta +
                                        QStringLiteral(" a ") + provisional.destino);
                });
        }
    } catch (const FalloEsquema& f) {
        // A half-made file would answer the next probe and pass for a complete database.
        if (creada) DescartaBaseDatos(ctx);
        // The lock held in provisional is released when it goes out of scope on return.
        Informa(ctx, QStringLiteral("No puedo Crear Base Comunes ..."), f);
        return false;
    }

    // On success every dataset is rebound, and the connection opens the company's final name,
    // which after a rename differs from the one it was built under.
    ctx.AsignaBaseDatos();
    return ReconectaBaseDatos(ctx, fichero);
}

bool AjustaVersionTablas(ContextoEsquema& ctx, const QString& baseDatos) {
    Q_UNUSED(baseDatos);  // the table operations find everything on the connection
    try {
        AjustaVersionTablasOLanza(ctx);
        return true;
    } catch (const FalloEsquema& f) {
        // False on failure, with the failure both shown and kept in UltimoFallo.
        Informa(ctx, kAjustandoVersion, f);
        return false;
    }
}

bool RecompilaBaseDatos(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script) {
    try {
        RecompilaBaseDatosOLanza(ctx, db, script);
    } catch (const FalloEsquema& f) {
        // Only a FalloEsquema is caught here; the stages wrap their errors into one.
        Informa(ctx, QStringLiteral("No se pudo recompilar la Base de Datos ..."), f);
        return false;
    }
    return true;
}

void EjecutaNumeroAlmacenes(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script) {
    // Each wrapper builds its own script object over the shared compiler, whose Password the
    // recompilation set.
    THSCRIPTSFACTURACION s(&ctx.IBCompilador);
    CorreScript(ctx, QStringLiteral("ScriptNumeroAlmacenes"),
                [&] { s.ScriptNumeroAlmacenes(db, ctx.PasswordAdministrador, script); });
}

void DeclaraFuncionesExternas(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script) {
    // Calls the free DeclaraFuncionesExternas that takes the password, not this overload.
    CorreScript(ctx, QStringLiteral("DeclaraFuncionesExternas"),
                [&] { DeclaraFuncionesExternas(db, ctx.PasswordAdministrador, script); });
}

void EjecutaBorradoA(ContextoEsquema& ctx, fb::Attachment& db) {
    THSCRIPTSFACTURACION s(&ctx.IBCompilador);
    Paso(QStringLiteral("Borrado A"), [&] { s.BorradoA(db); });
}

void EjecutaBorradoB(ContextoEsquema& ctx, fb::Attachment& db) {
    THSCRIPTSFACTURACION s(&ctx.IBCompilador);
    Paso(QStringLiteral("Borrado B"), [&] { s.BorradoB(db); });
}

void EjecutaLimpiaFuentes(ContextoEsquema& ctx, fb::Attachment& db) {
    THSCRIPTSFACTURACION s(&ctx.IBCompilador);
    // Opens the connection if needed and closes it at the end, so callers that go on must
    // reconnect.
    Paso(QStringLiteral("Limpia Fuentes"), [&] {
        if (!db.connected()) db.connect();
        s.LimpiaFuentes(db);
        db.disconnect();
    });
}

void EjecutaCreaGeneradores(ContextoEsquema& ctx, fb::Attachment& db) {
    THSCRIPTSFACTURACION s(&ctx.IBCompilador);
    Paso(QStringLiteral("Generadores"), [&] { s.CreaGeneradores(db); });
}

void RecompilaScriptsFacturacion(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script) {
    VentanaProgreso progreso(kAjustandoVersion, 61);
    THSCRIPTSFACTURACION s(&ctx.IBCompilador);
    const QString& clave = ctx.PasswordAdministrador;
    // The store-count script runs again here, ahead of the exceptions and the listed scripts.
    CorreScript(ctx, QStringLiteral("ScriptNumeroAlmacenes"), [&] { s.ScriptNumeroAlmacenes(db, clave, script); });
    CorreScript(ctx, QStringLiteral("ScriptExcepciones"), [&] { ScriptExcepciones(db, clave, script); });
    progreso.Avanza();
    for (const PasoScript& p : THSCRIPTSFACTURACION::PasosScripts()) {
        progreso.PonTexto(Texto(p.texto));
        // The step name joins the trimmed progress text and the method name, as "Texto (nombre)",
        // so a failure points at the exact script.
        CorreScript(ctx, Texto(p.texto).trimmed() + QStringLiteral(" (") + Texto(p.nombre) + QLatin1Char(')'),
                    [&] { (s.*p.metodo)(db, clave, script); });
        progreso.Avanza();
    }
}

void RecompilaScriptsContabilidad(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script) {
    VentanaProgreso progreso(kAjustandoVersion, 5);
    THSCRIPTSContabilidad s(&ctx.IBCompilador);
    const QString& clave = ctx.PasswordAdministrador;
    // The generators run under Paso, so here only thrown errors stop the run.
    Paso(QStringLiteral("Generadores Contabilidad"), [&] { s.CreaGeneradores(db, script); });
    progreso.Avanza();
    const struct {
        const char* texto;
        void (THSCRIPTSContabilidad::*metodo)(fb::Attachment&, const QString&, fb::Script&);
    } pasos[] = {
        {"Apuntes", &THSCRIPTSContabilidad::ScriptApuntes},
        {"Extracto", &THSCRIPTSContabilidad::ScriptExtracto},
        {"Amortizacion", &THSCRIPTSContabilidad::ScriptAmortizacion},
        {"Tesoreria", &THSCRIPTSContabilidad::ScriptTesoreria},
        {"Accesos", &THSCRIPTSContabilidad::ScriptAccesos},
    };
    for (const auto& p : pasos) {
        progreso.PonTexto(Texto(p.texto));
        CorreScript(ctx, Texto(p.texto), [&] { (s.*p.metodo)(db, clave, script); });
        progreso.Avanza();
    }
}

void RecompilaVistasLaboratorio(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script) {
    VentanaProgreso progreso(kAjustandoVersion, 8);
    THSCRIPTSKestrima s(&ctx.IBCompilador);
    const QString& clave = ctx.PasswordAdministrador;
    // Advances once before the first view.
    progreso.Avanza();
    using M = void (THSCRIPTSKestrima::*)(fb::Attachment&, const QString&, fb::Script&);
    const struct {
        const char* texto;  // nullptr: runs under the text before it
        const char* nombre;
        M metodo;
    } pasos[] = {
        {"Vista Clinica", "VClinica", &THSCRIPTSKestrima::VClinica},
        {"Vista Paciente", "VPaciente", &THSCRIPTSKestrima::VPaciente},
        {"Vista Doctor", "VDoctor", &THSCRIPTSKestrima::VDoctor},
        {"Vista Materiales", "VMaterial", &THSCRIPTSKestrima::VMaterial},
        {"Vista Productos", "VProducto", &THSCRIPTSKestrima::VProducto},
        {"Vista Escandallos", "VEscandallo", &THSCRIPTSKestrima::VEscandallo},
        {"Vista Albaranes Pendientes", "VAlbPendiente", &THSCRIPTSKestrima::VAlbPendiente},
        {nullptr, "VControlLote", &THSCRIPTSKestrima::VControlLote},
    };
    // VControlLote has no text of its own, so it runs under "Vista Albaranes Pendientes".
    for (const auto& p : pasos) {
        if (p.texto) progreso.PonTexto(Texto(p.texto));
        CorreScript(ctx, Texto(p.nombre), [&] { (s.*p.metodo)(db, clave, script); });
        progreso.Avanza();
    }
}

void RecompilaIntegridadReferencial(ContextoEsquema& ctx, fb::Attachment& db, fb::Script& script) {
    VentanaProgreso progreso(kAjustandoVersion, 1);
    progreso.Avanza();
    progreso.PonTexto(QStringLiteral("Integridad Referencial"));
    // The whole referential integrity is one script step, so its failure names no finer part.
    CorreScript(ctx, QStringLiteral("Integridad Referencial"),
                [&] { ScriptIntegridadReferencial(db, ctx.PasswordAdministrador, script); });
    progreso.Avanza();
}

}  // namespace esquema
