// The VAT change of September 2012: from then on, in the 2012 period, the reduced and general
// rates (8 and 18) become 10 and 21, and their surcharges (1 and 4) 1.4 and 5.2. Articles, stored
// rates and the designs' fixed rate texts follow; sales with surcharge already made that year
// need the whole schema adjustment again, once.
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ParametrosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConexionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TextoSQL.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// A rate as its shortest text, with "." or "," as the decimal point.
QString TextoTipo(double tipo, QChar punto) { return QString::number(tipo, 'g', 15).replace(QLatin1Char('.'), punto); }

const QChar kComa = QLatin1Char(',');

// A company item as the parameter store writes it (user and code upper-cased, the row edited when
// there is one), but in the caller's transaction.
void GrabaItem(fb::Statement& q, const QString& usuario, const QString& item, const QString& valor) {
    q.setSql(QStringList{QStringLiteral("update Configuracion"),
                         QStringLiteral("   set Usuario = :InUsuario, CodigoItem = :InItem, ValorItem = :InValor"),
                         QStringLiteral(" where Upper(Usuario) = :InUsuario and Upper(CodigoItem) = :InItem")});
    q.param(QStringLiteral("InUsuario")).setString(usuario);
    q.param(QStringLiteral("InItem")).setString(item);
    q.param(QStringLiteral("InValor")).setString(valor);
    q.execQuery();
    if (q.rowsAffected() > 0) return;
    q.setSql(QStringList{QStringLiteral("insert into Configuracion( Usuario, CodigoItem, ValorItem )"),
                         QStringLiteral("                   values( :InUsuario, :InItem, :InValor )")});
    q.param(QStringLiteral("InUsuario")).setString(usuario);
    q.param(QStringLiteral("InItem")).setString(item);
    q.param(QStringLiteral("InValor")).setString(valor);
    q.execQuery();
}

}  // namespace

void ParametrosFactu::AplicaCambioIva2012() {
    TRegistroAp& ap = TAp();
    if (ap.Periodo != QLatin1String("2012") || ap.TramoPeriodo != 2) return;
    // The new rates reach the record only once everything is committed.
    const double iva1 = ap.Iva1 == 8 ? 10 : ap.Iva1;
    const double iva2 = ap.Iva2 == 18 ? 21 : ap.Iva2;
    const double recargo1 = ap.Recargo1 == 1 ? 1.4 : ap.Recargo1;
    const double recargo2 = ap.Recargo2 == 4 ? 5.2 : ap.Recargo2;

    fb::TransactionGuard tr(conexion_.DataFactu);
    AsignaClaseIvaArticulos(tr);
    ActualizaIvaArticulos(tr, QStringLiteral("1"), iva1);
    ActualizaIvaArticulos(tr, QStringLiteral("2"), iva2);

    fb::Statement q(&conexion_.DataFactu, &tr.transaction());
    const std::pair<const char*, double> tipos[] = {{"IVA1", iva1},
                                                    {"RECARGO1", recargo1},
                                                    {"IVA2", iva2},
                                                    {"RECARGO2", recargo2}};
    for (const auto& [item, tipo] : tipos)
        GrabaItem(q, QStringLiteral("SYSDBA"), QString::fromLatin1(item), TextoTipo(tipo, QLatin1Char('.')));

    CambiaTextosIvaDisenos(tr);
    const bool recarga = CompruebaRecargo2012(tr);
    tr.commit();

    ap.Iva1 = iva1;
    ap.Iva2 = iva2;
    ap.Recargo1 = recargo1;
    ap.Recargo2 = recargo2;
    // The parameter table read the old rates: the next read opens it again.
    LectorParametros().CierraConfiguracion();
    if (recarga) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Vuelva a Cargar la Aplicación ..."));
        conexion_.TerminaAplicacion();
    }
}

void ParametrosFactu::AsignaClaseIvaArticulos(fb::Transaction& tr) {
    // Articles that carry a rate but no class take the class of that rate, so that the class
    // updates below reach them.
    const TRegistroAp& ap = TAp();
    const double tipos[] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    fb::Statement q(&conexion_.DataFactu, &tr);
    q.setSql(QStringList{QStringLiteral("update Articulos"), QStringLiteral("   set TipoIva = :InTipoIva"),
                         QStringLiteral(" where Iva = :InIva1"),
                         QStringLiteral("   and ( TipoIva = '0' or TipoIva is null or TipoIva = '' ) ")});
    for (int clase = 1; clase <= 5; ++clase) {
        const double tipo = tipos[clase - 1];
        if (tipo == 0) continue;
        q.param(QStringLiteral("InTipoIva")).setString(QString::number(clase));
        q.param(QStringLiteral("InIva1")).setString(TextoTipo(tipo, kComa));
        q.execQuery();
    }
}

void ParametrosFactu::ActualizaIvaArticulos(fb::Transaction& tr, const QString& Clase, double Tipo) {
    fb::Statement q(&conexion_.DataFactu, &tr);
    q.setSql(QStringList{QStringLiteral("update Articulos"), QStringLiteral("   set Iva = :InIva1"),
                         QStringLiteral(" where TipoIva = :InClase"), QStringLiteral("   and TrimM(Iva) <> :InIva2")});
    const QString tipo = TextoTipo(Tipo, kComa);
    q.param(QStringLiteral("InIva1")).setString(tipo);
    q.param(QStringLiteral("InClase")).setString(Clase);
    q.param(QStringLiteral("InIva2")).setString(tipo);
    q.execQuery();
}

void ParametrosFactu::CambiaTextosIvaDisenos(fb::Transaction& tr) {
    // A fixed text that printed the old rate becomes the header field that prints the rate of
    // the document itself.
    struct Cambio {
        fb::Value primario;
        int clase;
    };
    std::vector<Cambio> cambios;
    fb::Statement q(&conexion_.DataFactu, &tr);
    q.setSql(QStringList{QStringLiteral("select Primario, Texto from DisenosDocumentos"),
                         QStringLiteral(" where Objeto = 'Texto' ")});
    for (q.execQuery(); !q.eof(); q.next()) {
        const QString texto = q.field(1).asString();
        if (texto.size() >= 5) continue;
        int clase = 0;
        if (texto.contains(QLatin1String("18")))
            clase = 2;
        else if (texto.contains(QLatin1Char('8')))
            clase = 1;
        else if (texto.contains(QLatin1Char('4')))
            clase = 3;
        if (clase != 0) cambios.push_back({q.field(0), clase});
    }
    q.close();

    for (const Cambio& c : cambios) {
        const QString n = QString::number(c.clase);
        const QString parametro = QStringLiteral("InTantoIva") + n;
        q.setSql(QStringList{QStringLiteral("update DisenosDocumentos"),
                             QStringLiteral("   set TablaFuente = :InTemCabVentas,"),
                             QStringLiteral("       Texto = :InTantoIvaTemCabVentas,"),
                             QStringLiteral("       NombreCampo = :") + parametro + QLatin1Char(','),
                             QStringLiteral("       TipoPicture = :InEntero,"),
                             QStringLiteral("       Objeto = :InCampoTabla"),
                             QStringLiteral(" where Primario = :InPrimario")});
        q.param(QStringLiteral("InTemCabVentas")).setString(QStringLiteral("TemCabVentas"));
        q.param(QStringLiteral("InTantoIvaTemCabVentas"))
            .setString(QStringLiteral("TantoIva") + n + QStringLiteral("<-TemCabVentas"));
        q.param(parametro).setString(QStringLiteral("TANTOIVA") + n);
        q.param(QStringLiteral("InEntero")).setString(QStringLiteral("Entero"));
        q.param(QStringLiteral("InCampoTabla")).setString(QStringLiteral("Campo Tabla"));
        q.param(QStringLiteral("InPrimario")).setValue(c.primario);
        q.execQuery();
    }
}

bool ParametrosFactu::CompruebaRecargo2012(fb::Transaction& tr) {
    // Sales of 2012 that already carried a surcharge were totalled with the old rates: the next
    // start must run the whole schema adjustment again. The item keeps it to once.
    fb::Statement q(&conexion_.DataFactu, &tr);
    q.setSql(QStringList{QStringLiteral("select sum( z(TV.Re1) ) as Recargo1, sum( z(TV.Re2)) as Recargo2"),
                         QStringLiteral("  from CabVentas CV, TotVentas TV"),
                         QStringLiteral(" where CV.Documento = TV.Documento"),
                         QStringLiteral("   and CV.Periodo = :InPeriodo"),
                         QStringLiteral("having sum( z(TV.Re1) ) <> 0"),
                         QStringLiteral("    or sum( z(TV.Re2) ) <> 0")});
    q.param(QStringLiteral("InPeriodo")).setString(QStringLiteral("2012"));
    q.execQuery();
    const bool conRecargo = !q.eof() && (q.field(0).asDouble() != 0 || q.field(1).asDouble() != 0);
    q.close();
    if (!conRecargo) return false;
    q.setSql(QStringList{QStringLiteral("select ValorItem from Configuracion"),
                         QStringLiteral(" where CodigoItem = 'RECARGO2012' ")});
    q.execQuery();
    const bool yaHecho = !q.eof() && q.field(0).asString() == QLatin1String("Si");
    q.close();
    if (yaHecho) return false;
    q.setSql(QStringList{QStringLiteral("insert into Configuracion( CodigoItem, ValorItem )"),
                         QStringLiteral("                   values( 'RECARGO2012', 'Si' ) ")});
    q.execQuery();
    q.setSql(QStringList{QStringLiteral("update Configuracion"), QStringLiteral("set ValorItem = 0"),
                         QStringLiteral("where Upper( CodigoItem ) = ") + TextoSQL(QStringLiteral("VERSION"))});
    q.execQuery();
    return true;
}
