// The schema-version adjustment run after every connection: an older database is backed up,
// checked, brought to the program's tables and server objects, given the version-gated data
// fixes, and marked with the program's version; the program then ends so that it starts again on
// the adjusted database. Nothing is changed before the backup has been made, and a failure stops
// the run, says where, and leaves the old version stored so that the next start tries again.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesosCalendario.h"
#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/CreaTablas.h"
#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"
#include "ClienteServidor/Facturacion/schema/DisenosIniciales.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "ClienteServidor/Facturacion/schema/PalabraPaso.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Credentials.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Script.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kItemVersion = QStringLiteral("Version");

struct ColumnaAncha {
    const char* tabla;
    const char* columna;
    int longitud;
};

// Columns that earlier versions made too narrow, in the order they are widened.
const ColumnaAncha kColumnasAnchas[] = {
    {"Configuracion", "ValorItem", 2048},
    {"LinVentas", "Denominacion", 60},
    {"LinCompras", "Denominacion", 60},
    {"LinPedidosVentas", "Denominacion", 60},
    {"Escandallos", "Denominacion", 60},
    {"Apuntes", "FraProveedor", 30},
    {"RecibosTesoreria", "SuFactura", 30},
    {"Tesoreria", "SuFactura", 30},
    {"CabCompras", "SuFactura", 30},
    {"Extractos", "FraProveedor", 30},
    {"Autonomos", "Documento", 30},
    {"Autonomos", "SuFra", 30},
    {"Cuentas", "EMail", 100},
    {"TarifasFamilia", "Familia", 20},
    {"FormasPago", "Denominacion", 100},
    // Room for the protected form of the mail password.
    {"Usuarios", "PalabraPasoMail", 200},
    // Room for the Argon2id string of the users' passwords.
    {"Usuarios", "PalabraPaso", esquema::LongitudPalabraPaso},
};
// Before version 296 the order's plan and format were narrower.
const ColumnaAncha kColumnasPedidos[] = {{"CabPedidosVentas", "Plano", 50}, {"CabPedidosVentas", "Formato", 50}};

// A failure of one step of the adjustment; the schema routines have already shown theirs.
struct FalloAjuste {
    QString paso;
    QString mensaje;
    bool mostrado = false;
};

// Runs one statement on a dataset's internal statement and commits; a failure rolls back.
void EjecutaSentencia(TIBDataGet& conjunto, const QStringList& sql,
                      const std::function<void(fb::Statement&)>& asigna = {}) {
    try {
        conjunto.PreparaSQL();
        conjunto.IBSQLInterno.setSql(sql);
        if (asigna) asigna(conjunto.IBSQLInterno);
        conjunto.IBSQLInterno.execQuery();
        conjunto.TRSQLInterno.commit();
    } catch (...) {
        fb::rollbackQuietly(conjunto.TRSQLInterno);
        throw;
    }
}

void Conecta(fb::Attachment& db) {
    if (!db.connected()) db.connect();
}

// Every appointment's start key recomputed from its start time ("9:30" or "09:30:00"), in one
// transaction. A start time that is no time leaves its row as it was, logged.
void RecalculaSegundosAsunto(fb::Attachment& db) {
    fb::TransactionGuard tr(db);
    fb::Statement s(&db, &tr.transaction());
    s.setSql(QStringLiteral("select Identificador, HoraIni, Segundos from Asunto"));
    std::vector<std::pair<QString, int>> claves;
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString texto = s.field(1).asString().trimmed();
        QTime hora = QTime::fromString(texto, QStringLiteral("H:m:s"));
        if (!hora.isValid()) hora = QTime::fromString(texto, QStringLiteral("H:m"));
        if (!hora.isValid()) {
            qCWarning(lcModulos) << "Asunto" << s.field(0).asString() << "sin hora de inicio válida:" << texto;
            continue;
        }
        const int segundos = TDMProcesosCalendario::SegundosHora(hora);
        if (s.field(2).isNull() || s.field(2).asInteger() != segundos)
            claves.emplace_back(s.field(0).asString(), segundos);
    }
    s.close();
    s.setSql(QStringList{QStringLiteral("update Asunto set Segundos = :InSegundos"),
                         QStringLiteral(" where Identificador = :InIdentificador")});
    for (const auto& [identificador, segundos] : claves) {
        s.param(QStringLiteral("InSegundos")).setInteger(segundos);
        s.param(QStringLiteral("InIdentificador")).setString(identificador);
        s.execQuery();
    }
    tr.commit();
}

// Passwords and ticket keys that older databases kept as typed get their hash in their place, in
// one transaction; the login and the ticket screens take only hashes. An empty password or key
// stays empty: it means none is set.
void CifraClavesEnClaro(fb::Attachment& db) {
    fb::TransactionGuard tr(db);
    fb::Statement s(&db, &tr.transaction());
    std::vector<std::pair<qint32, QString>> usuarios;
    s.setSql(QStringLiteral("select CodigoUsuarios, PalabraPaso from Usuarios"));
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString guardada = s.field(1).asString();
        if (!guardada.isEmpty() && !esquema::EsPalabraPasoCifrada(guardada))
            usuarios.emplace_back(s.field(0).asInteger(), guardada);
    }
    s.close();
    std::vector<std::pair<QString, QString>> claves;
    s.setSql(QStringList{QStringLiteral("select CodigoItem, ValorItem from Configuracion"),
                         QStringLiteral(" where Upper( CodigoItem ) in ( 'CLAVEBORRATICKETCV', 'CLAVETOTALTICKETCV' )")});
    for (s.execQuery(); !s.eof(); s.next()) {
        const QString guardada = s.field(1).asString();
        if (!guardada.isEmpty() && !EsClaveTicketCifrada(guardada)) claves.emplace_back(s.field(0).asString(), guardada);
    }
    s.close();

    s.setSql(QStringList{QStringLiteral("update Usuarios set PalabraPaso = :InPalabraPaso"),
                         QStringLiteral(" where CodigoUsuarios = :InCodigoUsuarios")});
    for (const auto& [codigo, clara] : usuarios) {
        s.param(QStringLiteral("InPalabraPaso")).setString(esquema::CifraPalabraPaso(clara));
        s.param(QStringLiteral("InCodigoUsuarios")).setInteger(codigo);
        s.execQuery();
    }
    s.setSql(QStringList{QStringLiteral("update Configuracion set ValorItem = :InValorItem"),
                         QStringLiteral(" where CodigoItem = :InCodigoItem and ValorItem = :InClara")});
    for (const auto& [item, clara] : claves) {
        // The parameters form keeps keys of 20 characters: an older one typed longer counts so far.
        s.param(QStringLiteral("InValorItem")).setString(CifraClaveTicket(clara.left(20)));
        s.param(QStringLiteral("InCodigoItem")).setString(item);
        s.param(QStringLiteral("InClara")).setString(clara);
        s.execQuery();
    }
    tr.commit();
}

}  // namespace

QString TDMProcesos::DireccionWeb(bool EdicionCompleta) {
    return EdicionCompleta ? QStringLiteral("https://www.kestrima.es/clienteservidor/actualizaciones")
                           : QStringLiteral("https://www.kestrima.es/gestion/actualizaciones");
}

double TDMProcesos::VersionBaseDatos() {
    TIBDataGet& conf = aplicacion_.DMFactu().FConfiguracion;
    double version = 0;
    try {
        conf.PreparaSQL();
        fb::Statement& s = conf.IBSQLInterno;
        s.setSql(QStringList{QStringLiteral("select ValorItem from Configuracion"),
                             QStringLiteral("where Upper( CodigoItem ) = :InCodigoItem")});
        s.param(QStringLiteral("InCodigoItem")).setString(kItemVersion.toUpper());
        s.execQuery();
        if (!s.eof()) version = TIBFunciones::TextoToReal(s.field(0).asString());
        conf.TRSQLInterno.commit();
    } catch (...) {
        fb::rollbackQuietly(conf.TRSQLInterno);
        throw;
    }
    return version;
}

int TDMProcesos::OtrosUsuariosConectados() {
    TDMFactu& dm = aplicacion_.DMFactu();
    fb::Transaction tr(&dm.DataFactu);
    fb::Statement s(&dm.DataFactu, &tr);
    try {
        // The engine's own background attachments are no workstation.
        s.setSql(
            QStringLiteral("select count(*) from MON$ATTACHMENTS"
                           " where MON$ATTACHMENT_ID <> CURRENT_CONNECTION and MON$SYSTEM_FLAG = 0"));
        s.execQuery();
        const int otros = s.field(0).asInteger();
        s.close();
        tr.commit();
        return otros;
    } catch (...) {
        fb::rollbackQuietly(tr);
        throw;
    }
}

QString TDMProcesos::FicheroCopiaVersion() const {
    QString base = TAp().BaseDatos;
    if (base.isEmpty())
        base = QFileInfo(fb::DatabaseLocation::parse(aplicacion_.DMFactu().DataFactu.databaseName()).path).fileName();
    // One copy per weekday, 1 Sunday to 7 Saturday, overwritten a week later.
    const int dia = core::Reloj::hoy().dayOfWeek() % 7 + 1;
    return TIBFunciones::TemporalDalmuro() + base.section(QLatin1Char('.'), 0, 0) + QLatin1Char('_') +
           QString::number(dia) + QStringLiteral(".GBK");
}

void TDMProcesos::EnsanchaColumnas(double Version) {
    TIBDataGet& conf = aplicacion_.DMFactu().FConfiguracion;
    const auto ensancha = [&](const ColumnaAncha& c) {
        int longitud = 0;
        bool existe = false;
        try {
            conf.PreparaSQL();
            fb::Statement& s = conf.IBSQLInterno;
            s.setSql(QStringList{QStringLiteral("SELECT f.RDB$FIELD_LENGTH AS field_length"),
                                 QStringLiteral("  FROM RDB$RELATION_FIELDS r"),
                                 QStringLiteral("  JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE"),
                                 QStringLiteral(" WHERE r.RDB$RELATION_NAME = :InTabla"),
                                 QStringLiteral("   AND Upper( r.RDB$FIELD_NAME ) = :InCampo")});
            s.param(QStringLiteral("InTabla")).setString(QString::fromLatin1(c.tabla).toUpper());
            s.param(QStringLiteral("InCampo")).setString(QString::fromLatin1(c.columna).toUpper());
            s.execQuery();
            existe = !s.eof();
            if (existe) longitud = s.field(0).asInteger();
            conf.TRSQLInterno.rollback();
        } catch (...) {
            fb::rollbackQuietly(conf.TRSQLInterno);
            throw;
        }
        // Only ever wider: the engine refuses a narrower type, and that would stop every start.
        if (!existe || longitud >= c.longitud) return;
        EjecutaSentencia(conf, {QStringLiteral("alter table %1 alter %2 type varchar( %3 )")
                                    .arg(QLatin1String(c.tabla), QLatin1String(c.columna))
                                    .arg(c.longitud)});
    };
    for (const ColumnaAncha& c : kColumnasAnchas) ensancha(c);
    if (Version < 296)
        for (const ColumnaAncha& c : kColumnasPedidos) ensancha(c);
}

void TDMProcesos::ArreglosVersion(double Version) {
    TDMFactu& dm = aplicacion_.DMFactu();
    TIBDataGet& conf = dm.FConfiguracion;
    TIBDataGet& conceptos = aplicacion_.DMConta().FConceptos;
    const TRegistroAp& ap = TAp();

    // The account-extract work table starts empty after every adjustment.
    EjecutaSentencia(conf, {QStringLiteral("delete from Extractos")});

    if (Version <= 395) esquema::FechaCobroRemesas(dm.DataFactu);

    // The annual-accounts layout codes went to two digits.
    if (Version < 472)
        for (const char* columna : {"SubTotal", "Epigrafe"})
            for (int i = 1; i <= 9; ++i)
                EjecutaSentencia(conf, {QStringLiteral("update CuentasAnuales"),
                                        QStringLiteral("   set %1 = 'E0%2'").arg(QLatin1String(columna)).arg(i),
                                        QStringLiteral(" where %1 = 'E%2'").arg(QLatin1String(columna)).arg(i)});

    if (ap.EdicionCompleta == 1)
        for (const char* tabla : {"LinVentas", "Escandallos"})
            EjecutaSentencia(conf,
                             {QStringLiteral("update ") + QLatin1String(tabla), QStringLiteral("   set Visible = 'Si'"),
                              QStringLiteral(" where TrimM( Visible ) = ''")});

    // Articles without a VAT class get the class of their rate.
    const double tipos[] = {ap.Iva1, ap.Iva2, ap.Iva3};
    for (int clase = 1; clase <= 3; ++clase)
        EjecutaSentencia(conf,
                         {QStringLiteral("update Articulos"), QStringLiteral("  set TipoIva = %1").arg(clase),
                          QStringLiteral(" where TrimM( TipoIva ) = '' "), QStringLiteral("   and Z(Iva) = :InIva")},
                         [&](fb::Statement& s) { s.param(QStringLiteral("InIva")).setDouble(tipos[clase - 1]); });

    // The received credit-note concept is the supplier's credit note.
    QString nombre;
    try {
        conceptos.PreparaSQL();
        fb::Statement& s = conceptos.IBSQLInterno;
        s.setSql(QStringList{QStringLiteral("select Denominacion from Conceptos"),
                             QStringLiteral(" where CodigoConceptos = :InConcepto")});
        s.param(QStringLiteral("InConcepto")).setInteger(ap.AbonoRecibido);
        s.execQuery();
        if (!s.eof()) nombre = s.field(0).asString().trimmed();
        conceptos.TRSQLInterno.rollback();
    } catch (...) {
        fb::rollbackQuietly(conceptos.TRSQLInterno);
        throw;
    }
    if (nombre.compare(QLatin1String("Nuestro Abono"), Qt::CaseInsensitive) == 0)
        EjecutaSentencia(conceptos,
                         {QStringLiteral("update Conceptos"), QStringLiteral("   set Denominacion = :InDenominacion"),
                          QStringLiteral(" where CodigoConceptos = :InConcepto")},
                         [&](fb::Statement& s) {
                             s.param(QStringLiteral("InDenominacion")).setString(QStringLiteral("Su Abono"));
                             s.param(QStringLiteral("InConcepto")).setInteger(ap.AbonoRecibido);
                         });

    // Appointment keys were 60 × (hour + minute), off the scale the reminder compares with.
    if (Version < 627) RecalculaSegundosAsunto(dm.DataFactu);
    // Only on the step to 633: after it, 430000001 as counter account is the firm's own choice.
    if (Version < 633) esquema::ApartaCuentaContado(dm.DataFactu);

    // A company without a design of a document could not print it: the shipped ones go in.
    esquema::CreaDisenosEstandar(dm.DataFactu);

    CifraClavesEnClaro(dm.DataFactu);

    // A first start stopped before its last steps left a company that nobody could log into.
    esquema::CreaUsuarioAdministrador(dm.DataFactu, esquema::PalabraPasoInicial(dm.FicheroIni()));
}

void TDMProcesos::GrabaVersion() {
    TIBDataGet& conf = aplicacion_.DMFactu().FConfiguracion;
    // The delete and the insert together: a failure never leaves the database without a version.
    try {
        conf.PreparaSQL();
        fb::Statement& s = conf.IBSQLInterno;
        s.setSql(QStringList{QStringLiteral("delete from Configuracion"),
                             QStringLiteral("where Upper( CodigoItem ) = :InCodigoItem")});
        s.param(QStringLiteral("InCodigoItem")).setString(kItemVersion.toUpper());
        s.execQuery();
        s.setSql(QStringList{QStringLiteral("insert into Configuracion( Usuario, CodigoItem, ValorItem )"),
                             QStringLiteral("            values( :InUsuario, :InCodigoItem, :InValorItem )")});
        s.param(QStringLiteral("InUsuario")).setString(QStringLiteral("SYSDBA"));
        s.param(QStringLiteral("InCodigoItem")).setString(kItemVersion.toUpper());
        s.param(QStringLiteral("InValorItem")).setString(TAp().VersionPrograma);
        s.execQuery();
        conf.TRSQLInterno.commit();
    } catch (...) {
        fb::rollbackQuietly(conf.TRSQLInterno);
        throw;
    }
}

void TDMProcesos::ActualizaVersionBaseDatos() {
    TDMFactu& dm = aplicacion_.DMFactu();
    const TRegistroAp& ap = TAp();
    fb::Attachment& db = dm.DataFactu;

    double version = 0;
    int otros = 0;
    const double programa = TIBFunciones::TextoToReal(ap.VersionPrograma);
    try {
        version = VersionBaseDatos();
        if (version == programa) return;
        if (version < programa) otros = OtrosUsuariosConectados();
    } catch (const fb::Error& e) {
        // Without knowing the version or who is attached nothing is adjusted.
        TIBFunciones::MensajeError(QStringLiteral("Ajustando Versión ...\n") + e.message());
        return;
    }

    if (version > programa) {
        const QString direccion = DireccionWeb(ap.EdicionCompleta == 1);
        TIBFunciones::MensajeAviso(
            QStringList{QStringLiteral(" Imposible Ejecutar APLICACION"),
                        QStringLiteral(" La versión de la Base de Datos que esta intentanto Utilizar es MAYOR"),
                        QStringLiteral(" que la del Programa. ACTUALICE LA VERSION DEL PROGRAMA en "), direccion}
                .join(QLatin1Char('\n')));
        if (AbreDireccionWeb) AbreDireccionWeb(direccion);
        dm.TerminaAplicacion();
        return;
    }

    if (otros > 0) {
        TIBFunciones::MensajeAviso(
            QStringList{QStringLiteral(" Ajustando Versión "),
                        QStringLiteral(" Recuerde que esta Opción Obliga a tener un SOLO ORDENADOR EN MARCHA"),
                        QStringLiteral(" Pulse ENTER cuando TODOS LOS ORDENADORES DE LA RED ESTEN AL ESCRITORIO  ")}
                .join(QLatin1Char('\n')));
        dm.TerminaAplicacion();
        QCoreApplication::processEvents();
        return;
    }
    TIBFunciones::MensajeAviso(QStringLiteral("Ajustando Versión"));
    QCoreApplication::processEvents();

    const QString nombre = db.databaseName();
    QString paso;
    try {
        const auto haz = [&](const QString& queHace, const std::function<void()>& f) {
            paso = queHace;
            try {
                f();
            } catch (const fb::Error& e) {
                throw FalloAjuste{paso, e.message()};
            } catch (const std::exception& e) {
                // A hash that could not be made (no memory) stops the run all the same.
                throw FalloAjuste{paso, QString::fromUtf8(e.what())};
            }
        };

        haz(QStringLiteral("Desconexión"), [&] { db.disconnect(); });

        // The tools get the administrator's password in their environment, never as an argument.
        fb::Services servicios(fb::Credentials::administrator(dm.FicheroIni()));
        if (EjecutorHerramientas) servicios.setRunner(EjecutorHerramientas);
        haz(QStringLiteral("Copia de seguridad"), [&] {
            QDir().mkpath(TIBFunciones::TemporalDalmuro());
            servicios.backup(nombre, FicheroCopiaVersion());
        });
        haz(QStringLiteral("Revisión de la Base de Datos"), [&] {
            servicios.sweep(nombre);
            servicios.gfix({QStringLiteral("-commit"), QStringLiteral("all")}, nombre);
            servicios.gfix({QStringLiteral("-mend")}, nombre);
            const QString informe = servicios.gfix({QStringLiteral("-validate"), QStringLiteral("-no_update")}, nombre);
            if (informe.contains(QLatin1String("error"), Qt::CaseInsensitive))
                throw fb::Error(QStringLiteral("La Base de Datos tiene errores:\n") + informe.trimmed());
            servicios.sweep(nombre);
        });

        // From here on the run rebuilds tables and server objects from a fresh backup: no waiting
        // for the disk on each of its hundreds of commits. The mode is put back before the version
        // is written, and by the guard on any failure.
        esquema::SinEscrituraForzada sinForzar(nombre, db.params());

        // An old cash-sale table has nothing in common with today's: it is made anew.
        if (version > 10 && version < 188)
            haz(QStringLiteral("drop table contado"), [&] {
                Conecta(db);
                fb::Script script(&db);
                const auto muestra = [](const QString& sentencia, const fb::Error&) {
                    TIBFunciones::MensajeAviso(sentencia);
                    return fb::Script::Action::Continue;
                };
                script.onParseError = muestra;
                script.onExecuteError = muestra;
                script.add(QStringLiteral("drop table contado"));
                script.execute();
                db.disconnect();
            });

        // The schema routines work on a connection of their own to the same database.
        esquema::ContextoEsquema ctx;
        ctx.DataFactu.setDatabaseName(nombre);
        ctx.DataFactu.setParams(db.params());
        ctx.ServidorInterBase = dm.ServidorInterBase;
        ctx.AnoCorto = dm.AnoCorto;
        ctx.IniEstacion = dm.FicheroIni();

        paso = QStringLiteral("Ajuste de Tablas");
        if (!esquema::AjustaVersionTablas(ctx, nombre)) throw FalloAjuste{paso, QString(), true};
        haz(QStringLiteral("Ampliación de Columnas"), [&] {
            Conecta(db);
            EnsanchaColumnas(version);
            db.disconnect();
        });
        paso = QStringLiteral("Recompilación");
        if (!esquema::RecompilaBaseDatos(ctx, ctx.DataFactu, ctx.ScriptFactu)) throw FalloAjuste{paso, QString(), true};
        haz(QStringLiteral("Conexión"), [&] { Conecta(db); });
        haz(QStringLiteral("Arreglos de Datos"), [&] { ArreglosVersion(version); });
        haz(QStringLiteral("Escritura forzada"), [&] { sinForzar.termina(); });
        // Last, so that a failure above leaves the old version and the next start repeats it all.
        haz(QStringLiteral("Versión"), [&] { GrabaVersion(); });
    } catch (const FalloAjuste& f) {
        if (!f.mostrado)
            TIBFunciones::MensajeError(QStringLiteral("Ajustando Versión ...\n") + f.paso + QStringLiteral(": ") +
                                       f.mensaje);
        // The caller goes on with the database as it is.
        try {
            Conecta(db);
        } catch (const fb::Error& e) {
            TIBFunciones::MensajeError(e.message());
        }
        return;
    }

    TIBFunciones::MensajeAviso(QStringLiteral("Vuelva a cargar la Aplicación ..."));
    // The shell reads the mark as "ended after an adjustment".
    aplicacion_.RecargaTrasAjuste = true;
    dm.TerminaAplicacion();
}
