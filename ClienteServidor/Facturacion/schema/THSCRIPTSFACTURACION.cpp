// The passes of the sales script class: clean-up of the server objects, procedure sources,
// generators, and the small script that opens every main script step.
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"

#include <QRegularExpression>
#include <QSet>
#include <map>

#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Script.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Names read from the system tables go into DDL, which takes no parameters for them: only plain
// identifiers are let through (dialect 1 has no quoted names either).
QString Identificador(const QString& nombre) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    const QString n = nombre.trimmed();
    if (!re.match(n).hasMatch())
        throw esquema::FalloEsquema(QStringLiteral("Borrado"), QString(),
                                    QStringLiteral("Nombre de objeto no admitido: ") + n);
    return n;
}

// One DDL statement, committed on its own.
void Ejecuta(fb::Attachment& db, const QString& paso, const QString& sql) {
    esquema::Observa(sql);
    fb::Transaction tr(&db);
    try {
        fb::Statement s(&db, &tr);
        s.setParamCheck(false);
        s.setSql(sql);
        s.execQuery();
        tr.commit();
    } catch (const fb::Error& e) {
        fb::rollbackQuietly(tr);  // never in place of the statement's own error
        throw esquema::FalloEsquema(paso, sql, e.message());
    }
}

// The rows of a query on the system tables, each as its trimmed columns.
std::vector<QStringList> Consulta(fb::Attachment& db, const QString& paso, const QString& sql) {
    std::vector<QStringList> filas;
    fb::Transaction tr(&db);
    try {
        fb::Statement s(&db, &tr);
        s.setSql(sql);
        for (s.execQuery(); !s.eof(); s.next()) {
            QStringList fila;
            for (int i = 0; i < s.fieldCount(); ++i) fila << s.field(i).asString().trimmed();
            filas.push_back(fila);
        }
        s.close();
        tr.commit();
    } catch (const fb::Error& e) {
        fb::rollbackQuietly(tr);  // never in place of the statement's own error
        throw esquema::FalloEsquema(paso, sql, e.message());
    }
    return filas;
}

const char* const kTriggersUsuario =
    "select rdb$trigger_name from rdb$triggers"
    " where coalesce( rdb$system_flag, 0 ) = 0"
    "   and rdb$trigger_name not in ( select rdb$trigger_name from rdb$check_constraints"
    "                                  where rdb$trigger_name is not null )";

void BorraTriggers(fb::Attachment& db, const QString& paso) {
    for (const QStringList& f : Consulta(db, paso, QString::fromLatin1(kTriggersUsuario)))
        Ejecuta(db, paso, QStringLiteral("drop trigger ") + Identificador(f[0]));
}

// Procedures, views and functions, each once nothing left depends on it.
void BorraObjetos(fb::Attachment& db, const QString& paso) {
    // Kinds as the dependency table names them: 5 procedure, 15 function, 0/1 relation (view).
    enum Clase { Procedimiento, Vista, Funcion };
    struct Objeto {
        QString nombre;
        Clase clase;
    };
    std::vector<Objeto> pendientes;
    for (const QStringList& f : Consulta(db, paso, QStringLiteral(
             "select rdb$procedure_name from rdb$procedures"
             " where coalesce( rdb$system_flag, 0 ) = 0 and rdb$package_name is null")))
        pendientes.push_back({f[0], Procedimiento});
    for (const QStringList& f : Consulta(db, paso, QStringLiteral(
             "select rdb$relation_name from rdb$relations"
             " where coalesce( rdb$system_flag, 0 ) = 0 and rdb$view_blr is not null")))
        pendientes.push_back({f[0], Vista});
    for (const QStringList& f : Consulta(db, paso, QStringLiteral(
             "select rdb$function_name from rdb$functions"
             " where coalesce( rdb$system_flag, 0 ) = 0 and rdb$package_name is null")))
        pendientes.push_back({f[0], Funcion});
    if (pendientes.empty()) return;

    const auto clave = [](const QString& nombre, int clase) { return QString::number(clase) + ':' + nombre.toUpper(); };
    const auto claseDe = [](int tipo) {
        switch (tipo) {
            case 5: return int(Procedimiento);
            case 15: return int(Funcion);
            case 0:
            case 1: return int(Vista);
            default: return -1;
        }
    };
    // depended-on -> dependents among the objects we hold
    std::multimap<QString, QString> dependientes;
    for (const QStringList& f : Consulta(db, paso, QStringLiteral(
             "select rdb$dependent_name, rdb$dependent_type, rdb$depended_on_name, rdb$depended_on_type"
             "  from rdb$dependencies"))) {
        const int de = claseDe(f[1].toInt());
        const int en = claseDe(f[3].toInt());
        if (de < 0 || en < 0) continue;
        const QString a = clave(f[0], de), b = clave(f[2], en);
        if (a != b) dependientes.emplace(b, a);
    }

    QSet<QString> vivos;
    for (const Objeto& o : pendientes) vivos.insert(clave(o.nombre, o.clase));
    while (!pendientes.empty()) {
        std::vector<Objeto> quedan;
        for (const Objeto& o : pendientes) {
            const QString k = clave(o.nombre, o.clase);
            bool usado = false;
            for (auto [it, fin] = dependientes.equal_range(k); it != fin && !usado; ++it)
                usado = vivos.contains(it->second);
            if (usado) {
                quedan.push_back(o);
                continue;
            }
            const QString nombre = Identificador(o.nombre);
            switch (o.clase) {
                case Procedimiento: Ejecuta(db, paso, QStringLiteral("drop procedure ") + nombre); break;
                case Vista: Ejecuta(db, paso, QStringLiteral("drop view ") + nombre); break;
                case Funcion: Ejecuta(db, paso, QStringLiteral("drop function ") + nombre); break;
            }
            vivos.remove(k);
        }
        if (quedan.size() == pendientes.size()) {
            QStringList nombres;
            for (const Objeto& o : quedan) nombres << o.nombre;
            throw esquema::FalloEsquema(paso, QString(),
                                        QStringLiteral("Objetos que dependen unos de otros: ") + nombres.join(", "));
        }
        pendientes.swap(quedan);
    }
}

void BorraRestricciones(fb::Attachment& db, const QString& paso, const char* tipo) {
    fb::Transaction tr(&db);
    std::vector<QStringList> filas;
    try {
        fb::Statement s(&db, &tr);
        s.setSql(QStringList{QStringLiteral("select c.rdb$relation_name, c.rdb$constraint_name"),
                             QStringLiteral("  from rdb$relation_constraints c"),
                             QStringLiteral("  join rdb$relations r on r.rdb$relation_name = c.rdb$relation_name"),
                             QStringLiteral(" where c.rdb$constraint_type = :InTipo"),
                             QStringLiteral("   and coalesce( r.rdb$system_flag, 0 ) = 0")});
        s.param(QStringLiteral("InTipo")).setString(QString::fromLatin1(tipo));
        for (s.execQuery(); !s.eof(); s.next())
            filas.push_back({s.field(0).asString().trimmed(), s.field(1).asString().trimmed()});
        s.close();
        tr.commit();
    } catch (const fb::Error& e) {
        fb::rollbackQuietly(tr);  // never in place of the statement's own error
        throw esquema::FalloEsquema(paso, QString(), e.message());
    }
    for (const QStringList& f : filas)
        Ejecuta(db, paso, QStringLiteral("alter table ") + Identificador(f[0]) + QStringLiteral(" drop constraint ") +
                              Identificador(f[1]));
}

void BorraIndices(fb::Attachment& db, const QString& paso) {
    for (const QStringList& f : Consulta(db, paso, QStringLiteral(
             "select i.rdb$index_name from rdb$indices i"
             "  join rdb$relations r on r.rdb$relation_name = i.rdb$relation_name"
             " where coalesce( i.rdb$system_flag, 0 ) = 0"
             "   and coalesce( r.rdb$system_flag, 0 ) = 0"
             "   and not exists ( select 1 from rdb$relation_constraints c"
             "                     where c.rdb$index_name = i.rdb$index_name )")))
        Ejecuta(db, paso, QStringLiteral("drop index ") + Identificador(f[0]));
}

void BorraExcepciones(fb::Attachment& db, const QString& paso) {
    for (const QStringList& f : Consulta(db, paso, QStringLiteral(
             "select rdb$exception_name from rdb$exceptions where coalesce( rdb$system_flag, 0 ) = 0")))
        Ejecuta(db, paso, QStringLiteral("drop exception ") + Identificador(f[0]));
}

}  // namespace

void THSCRIPTSFACTURACION::BorradoA(fb::Attachment& db) {
    const QString paso = QStringLiteral("Borrado A");
    db.closeDataSets();
    BorraRestricciones(db, paso, "FOREIGN KEY");
    BorraTriggers(db, paso);
    BorraObjetos(db, paso);
    BorraRestricciones(db, paso, "PRIMARY KEY");
    BorraIndices(db, paso);
}

void THSCRIPTSFACTURACION::BorradoB(fb::Attachment& db) {
    const QString paso = QStringLiteral("Borrado B");
    BorraTriggers(db, paso);
    BorraObjetos(db, paso);
    BorraExcepciones(db, paso);
}

void THSCRIPTSFACTURACION::LimpiaFuentes(fb::Attachment&) {}

const QStringList& THSCRIPTSFACTURACION::Generadores() {
    static const QStringList nombres = {
        "GeCliente", "GeProveedor", "GeCabVentas", "GeLinVentas", "GeTotVentas", "GeCabCompras", "GeLinCompras",
        "GeTotCompras", "GeRecibos", "GeDevengosTesoreria", "GeSucesosTesoreria", "GeTarifasFamilia",
        "GePreciosMensajeria", "GeKilosMensajeria", "GePreciosEspeciales", "GeReferenciasClientes", "GePeriodicos",
        "GeTraspases", "GeMultiCodigo", "GeRegulaStocks", "GeDisenosDocumentos", "GeCabPedidosVentas",
        "GeLinPedidosVentas", "GeCabPedidosCompras", "GeLinPedidosCompras", "GeEscandallos", "GeAzulejo",
        "GeTesoreria", "GeVehiculo", "GePedidosBajoMinimos", "GeAutonomos", "GeTickets", "GeUbicaciones",
        "GeGraficos", "GeArticulos", "GeAgenda", "GeMensaje", "GeContado", "GeDocumentoTicket", "GeLiquidacion",
        "GeCaja", "GeCorreo", "GeSincroniza", "GeProduccion", "GeEnvasado", "GeCabOrdenPro", "GeLinOrdenPro",
        "GePartesPro", "GePiezaNumero", "GeIncidencia", "GeCaducidad", "GeTecnica", "GeFormatoPro",
        "GeInformacion", "GeLote", "GeCabTerceros", "GeLinTerceros", "GeFideliza", "GeTramosDescuentos",
        "GeSeguimiento", "GeBorrados", "GeCobros", "GELotVentas"};
    return nombres;
}

void THSCRIPTSFACTURACION::CreaGeneradores(fb::Attachment& db) {
    for (const QString& nombre : Generadores()) {
        try {
            esquema::AseguraGenerador(db, nombre);
        } catch (const fb::Error& e) {
            throw esquema::FalloEsquema(QStringLiteral("Generadores"), QStringLiteral("create generator ") + nombre,
                                        e.message());
        }
    }
}

void THSCRIPTSFACTURACION::ScriptNumeroAlmacenes(fb::Attachment&, const QString&, fb::Script& script) {
    script.resetTerminator();
    script.clear();
    script.add("set term ^;");
    script.add("");
    script.add("create or alter procedure PrNumeroAlmacenes");
    script.add("returns( NumeroAlmacenes integer )");
    script.add("as");
    script.add("begin");
    script.add("  select ValorItem from Configuracion");
    // The company row only: a workstation's own row of the item must not fail every article insert.
    script.add("   where CodigoItem = 'NUMEROALMACENES' and Usuario = 'SYSDBA'");
    script.add("    into :NumeroAlmacenes;");
    script.add("  suspend;");
    script.add("end ^");
    script.execute();
}
