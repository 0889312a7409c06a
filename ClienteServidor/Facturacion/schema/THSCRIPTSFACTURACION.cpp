// The passes of the sales script class: clean-up of the server objects, procedure sources,
// generators, and the small script that opens every main script step.
#include "ClienteServidor/Facturacion/schema/THSCRIPTSFACTURACION.h"

#include <QSet>
#include <map>

#include "ClienteServidor/Facturacion/schema/ContextoEsquema.h"
#include "ClienteServidor/Facturacion/schema/ScriptsBase.h"
#include "ClienteServidor/Facturacion/schema/SentenciasEsquema.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Script.h"

namespace {

// Names read from the system tables go into DDL: only plain identifiers are let through.
QString Identificador(const QString& nombre) {
    // System tables return names padded with spaces; without the trim no name would pass the
    // check.
    const QString n = nombre.trimmed();
    // A name that needs quoting, such as one with a space, stops the pass with step "Borrado"
    // whatever the calling step was. Objects already dropped stay dropped, since each drop commits
    // on its own.
    if (!esquema::EsIdentificador(n))
        throw esquema::FalloEsquema(QStringLiteral("Borrado"), QString(),
                                    QStringLiteral("Nombre de objeto no admitido: ") + n);
    return n;
}

using esquema::ConsultaEnPaso;
using esquema::EjecutaEnPaso;

// Selects user triggers only. System triggers are left, and so are the triggers behind CHECK
// constraints, which go with their constraint rather than by drop trigger.
const char* const kTriggersUsuario =
    "select rdb$trigger_name from rdb$triggers"
    " where coalesce( rdb$system_flag, 0 ) = 0"
    "   and rdb$trigger_name not in ( select rdb$trigger_name from rdb$check_constraints"
    "                                  where rdb$trigger_name is not null )";

// All triggers are read first, then each is dropped in its own committed statement, so a failure
// leaves the earlier drops in place.
void BorraTriggers(fb::Attachment& db, const QString& paso) {
    for (const QStringList& f : ConsultaEnPaso(db, paso, QString::fromLatin1(kTriggersUsuario)))
        EjecutaEnPaso(db, paso, QStringLiteral("drop trigger ") + Identificador(f[0]));
}

// Procedures, views and functions, each once nothing left depends on it.
void BorraObjetos(fb::Attachment& db, const QString& paso) {
    // Kinds as the dependency table names them: 5 procedure, 15 function, 0/1 relation (view).
    enum Clase { Procedimiento, Vista, Funcion };
    struct Objeto {
        QString nombre;
        Clase clase;
    };
    // All three kinds go into one list, so a view that uses a procedure, and the like, settle in
    // the same rounds; packaged routines are not read.
    std::vector<Objeto> pendientes;
    for (const QStringList& f :
         ConsultaEnPaso(db, paso,
                        QStringLiteral("select rdb$procedure_name from rdb$procedures"
                                       " where coalesce( rdb$system_flag, 0 ) = 0 and rdb$package_name is null")))
        pendientes.push_back({f[0], Procedimiento});
    for (const QStringList& f :
         ConsultaEnPaso(db, paso,
                        QStringLiteral("select rdb$relation_name from rdb$relations"
                                       " where coalesce( rdb$system_flag, 0 ) = 0 and rdb$view_blr is not null")))
        pendientes.push_back({f[0], Vista});
    for (const QStringList& f :
         ConsultaEnPaso(db, paso,
                        QStringLiteral("select rdb$function_name from rdb$functions"
                                       " where coalesce( rdb$system_flag, 0 ) = 0 and rdb$package_name is null")))
        pendientes.push_back({f[0], Funcion});
    if (pendientes.empty()) return;

    // The key of an object is "kind:NAME", built from this enum's numbers and the upper-cased
    // name: the view VDiscos gives "1:VDISCOS". A view and a procedure of the same name thus stay
    // apart.
    const auto clave = [](const QString& nombre, int clase) { return QString::number(clase) + ':' + nombre.toUpper(); };
    // Any other dependency type gives -1, so links to or from tables, triggers and other kinds
    // never enter the map.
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
    for (const QStringList& f :
         ConsultaEnPaso(db, paso,
                        QStringLiteral(
                            "select rdb$dependent_name, rdb$dependent_type, rdb$depended_on_name, rdb$depended_on_type"
                            "  from rdb$dependencies"))) {
        const int de = claseDe(f[1].toInt());
        const int en = claseDe(f[3].toInt());
        if (de < 0 || en < 0) continue;
        const QString a = clave(f[0], de), b = clave(f[2], en);
        // A self-reference is skipped, or the object would block its own drop. Names outside the
        // pending objects may enter the map but never block anything, since only keys in vivos
        // count.
        if (a != b) dependientes.emplace(b, a);
    }

    // Keys of the objects still in the database; an object may be dropped only when none of its
    // dependents is in here.
    QSet<QString> vivos;
    for (const Objeto& o : pendientes) vivos.insert(clave(o.nombre, o.clase));
    // Each round drops every object that nothing live depends on and keeps the rest. Say VAzulejo
    // reads VFormato: if VFormato comes first in the list, it waits, VAzulejo drops, and VFormato
    // drops in the next round; in the other order both drop in one round.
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
                case Procedimiento: EjecutaEnPaso(db, paso, QStringLiteral("drop procedure ") + nombre); break;
                case Vista: EjecutaEnPaso(db, paso, QStringLiteral("drop view ") + nombre); break;
                case Funcion: EjecutaEnPaso(db, paso, QStringLiteral("drop function ") + nombre); break;
            }
            // Removed at once, so an object later in this same round can already be dropped.
            vivos.remove(k);
        }
        // A round that drops nothing means every remaining object has a live dependent among the
        // remaining ones. No further round would change that, so the pass stops and names them.
        if (quedan.size() == pendientes.size()) {
            QStringList nombres;
            for (const Objeto& o : quedan) nombres << o.nombre;
            throw esquema::FalloEsquema(paso, QString(),
                                        QStringLiteral("Objetos que dependen unos de otros: ") + nombres.join(", "));
        }
        pendientes.swap(quedan);
    }
}

// Drops every constraint of the given type on user tables, with the type bound as a parameter.
// BorradoA runs it for foreign keys before primary keys, since a primary key still referenced by a
// foreign key cannot be dropped.
void BorraRestricciones(fb::Attachment& db, const QString& paso, const char* tipo) {
    const std::vector<QStringList> filas =
        ConsultaEnPaso(db, paso,
                       QStringLiteral("select c.rdb$relation_name, c.rdb$constraint_name"
                                      "  from rdb$relation_constraints c"
                                      "  join rdb$relations r on r.rdb$relation_name = c.rdb$relation_name"
                                      " where c.rdb$constraint_type = :InTipo"
                                      "   and coalesce( r.rdb$system_flag, 0 ) = 0"),
                       {{QStringLiteral("InTipo"), QString::fromLatin1(tipo)}});
    for (const QStringList& f : filas)
        EjecutaEnPaso(db, paso,
                      QStringLiteral("alter table ") + Identificador(f[0]) + QStringLiteral(" drop constraint ") +
                          Identificador(f[1]));
}

// Indices that back a constraint are left out, as they go with their constraint; BorradoA runs
// this after both constraint passes.
void BorraIndices(fb::Attachment& db, const QString& paso) {
    for (const QStringList& f :
         ConsultaEnPaso(db, paso,
                        QStringLiteral("select i.rdb$index_name from rdb$indices i"
                                       "  join rdb$relations r on r.rdb$relation_name = i.rdb$relation_name"
                                       " where coalesce( i.rdb$system_flag, 0 ) = 0"
                                       "   and coalesce( r.rdb$system_flag, 0 ) = 0"
                                       "   and not exists ( select 1 from rdb$relation_constraints c"
                                       "                     where c.rdb$index_name = i.rdb$index_name )")))
        EjecutaEnPaso(db, paso, QStringLiteral("drop index ") + Identificador(f[0]));
}

// Drops user exceptions; only BorradoB does this, and last, after the triggers and routines that
// can use them.
void BorraExcepciones(fb::Attachment& db, const QString& paso) {
    for (const QStringList& f :
         ConsultaEnPaso(db, paso,
                        QStringLiteral(
                            "select rdb$exception_name from rdb$exceptions where coalesce( rdb$system_flag, 0 ) = 0")))
        EjecutaEnPaso(db, paso, QStringLiteral("drop exception ") + Identificador(f[0]));
}

}  // namespace

// Foreign keys go first so that no table stays tied to another. Triggers go before procedures
// because BorraObjetos does not follow trigger dependencies. Primary keys and the remaining
// indices come last; each helper reads the system tables afresh, so it sees the earlier drops.
void THSCRIPTSFACTURACION::BorradoA(fb::Attachment& db) {
    const QString paso = QStringLiteral("Borrado A");
    db.closeDataSets();
    BorraRestricciones(db, paso, "FOREIGN KEY");
    BorraTriggers(db, paso);
    BorraObjetos(db, paso);
    BorraRestricciones(db, paso, "PRIMARY KEY");
    BorraIndices(db, paso);
}

// Unlike BorradoA, keeps constraints and indices; exceptions go last, once the triggers and
// routines that may reference them are dropped.
void THSCRIPTSFACTURACION::BorradoB(fb::Attachment& db) {
    const QString paso = QStringLiteral("Borrado B");
    BorraTriggers(db, paso);
    BorraObjetos(db, paso);
    BorraExcepciones(db, paso);
}

void THSCRIPTSFACTURACION::LimpiaFuentes(fb::Attachment&) {}

// Built on the first call and kept until the program ends; CreaGeneradores walks the list in this
// order.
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
        "GeSeguimiento", "GeBorrados", "GeCobros", "GELotVentas", "GeEstadisticas", "GeInventario", "GeReunion"};
    return nombres;
}

// Ensures each listed generator in order. The first failure stops the loop and is reported as a
// FalloEsquema for step "Generadores", with a create generator text for that name, though
// AseguraGenerador is what actually ran.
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

// Starts from a fresh terminator. Then "set term ^;" keeps the procedure body's ";" lines inside
// one statement that ends at "end ^"; the later steps' texts also end with "^".
void THSCRIPTSFACTURACION::ScriptNumeroAlmacenes(fb::Attachment&, const QString&, fb::Script& script) {
    script.resetTerminator();
    script.clear();
    script.add("set term ^;");
    script.add("");
    script.add("create or alter procedure PrNumeroAlmacenes");
    script.add("returns( NumeroAlmacenes integer )");
    script.add("as");
    script.add("begin");
    // If no company row exists, the select leaves NumeroAlmacenes null and the procedure still
    // returns that one row.
    script.add("  select ValorItem from Configuracion");
    // The company row only: a workstation's own row of the item must not fail every article insert.
    script.add("   where CodigoItem = 'NUMEROALMACENES' and Usuario = 'SYSDBA'");
    script.add("    into :NumeroAlmacenes;");
    script.add("  suspend;");
    script.add("end ^");
    script.execute();
}
