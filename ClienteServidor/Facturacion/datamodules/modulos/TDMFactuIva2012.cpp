// The VAT change of September 2012: from then on, in the 2012 period, the reduced and general
// rates (8 and 18) become 10 and 21, and their surcharges (1 and 4) 1.4 and 5.2. Articles, stored
// rates and the designs' fixed rate texts follow; sales with surcharge already made that year
// need the whole schema adjustment again, once.
#include <exception>
#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TextoSQL.h"
#include "IBObjetos/core/ServicioMensajes.h"

namespace {

// A rate as its shortest text, with "." or "," as the decimal point.
QString TextoTipo(double tipo, QChar punto) {
    // The 'g' format with 15 significant digits gives the shortest text of the rate before the
    // point is swapped: 21 gives "21", 1.4 gives "1.4" with a point and "1,4" with a comma, and
    // 5.2 with a comma gives "5,2".
    return QString::number(tipo, 'g', 15).replace(QLatin1Char('.'), punto);
}

const QChar kComa = QLatin1Char(',');

// Does nothing on a null pointer or an inactive transaction, so it can follow a commit or be
// called twice on the same transaction.
void Deshace(fb::Transaction* t) {
    try {
        if (t && t->active()) t->rollback();
    } catch (const std::exception&) {
        // Already failing: the first error is the one that counts.
    }
}

}  // namespace

void TDMFactu::AplicaCambioIva2012() {
    TRegistroAp& ap = TAp();
    // Runs only when the period is "2012" and TramoPeriodo is 2; in any other case it returns with
    // nothing read or written.
    if (ap.Periodo != QLatin1String("2012") || ap.TramoPeriodo != 2) return;
    try {
        // Must come before the rate changes below because it matches articles against ap.Iva1 to
        // ap.Iva5 as they still are: an article with rate 18 and no class is put in class 2 while
        // Iva2 is still 18, and the class update then moves it to 21.
        AsignaClaseIvaArticulos();

        // Each rate changes only from its exact old value, so a rate set to anything else is kept,
        // and a second run finds 10, 21, 1.4 and 5.2 and changes nothing.
        if (ap.Iva1 == 8) ap.Iva1 = 10;
        if (ap.Iva2 == 18) ap.Iva2 = 21;
        if (ap.Recargo1 == 1) ap.Recargo1 = 1.4;
        if (ap.Recargo2 == 4) ap.Recargo2 = 5.2;

        ActualizaIvaArticulos(QStringLiteral("1"), ap.Iva1);
        ActualizaIvaArticulos(QStringLiteral("2"), ap.Iva2);

        TIBAplicacion& lector = LectorParametros();
        // The four items are written for the user sysdba, with a point as decimal: Recargo1 at 1.4
        // is stored as "1.4" and Iva2 at 21 as "21".
        lector.Usuario = QStringLiteral("sysdba");
        const std::pair<const char*, double> tipos[] = {
            {"Iva1", ap.Iva1}, {"RECARGO1", ap.Recargo1}, {"Iva2", ap.Iva2}, {"RECARGO2", ap.Recargo2}};
        for (const auto& [item, tipo] : tipos) {
            lector.CodigoItem = QString::fromLatin1(item);
            lector.ValorItem = TextoTipo(tipo, QLatin1Char('.'));
            lector.GrabaValor();
        }
        lector.CierraConfiguracion();

        // The surcharge check goes last because, when it finds 2012 sales with surcharge, it
        // commits its marker and ends the application, so nothing after it would run.
        CambiaTextosIvaDisenos();
        CompruebaRecargo2012();
    } catch (...) {
        Deshace(FArticulos.IBSQLInterno.transaction());
        Deshace(FDisenosDocumentos.IBSQLInterno.transaction());
        Deshace(FConfiguracion.transaction());
        throw;
    }
    Deshace(FArticulos.IBSQLInterno.transaction());
    Deshace(FDisenosDocumentos.IBSQLInterno.transaction());
}

void TDMFactu::AsignaClaseIvaArticulos() {
    // Articles that carry a rate but no class take the class of that rate, so that the class
    // updates below reach them. Each class is committed on its own.
    const TRegistroAp& ap = TAp();
    const double tipos[] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
    fb::Statement& q = FArticulos.IBSQLInterno;
    for (int clase = 1; clase <= 5; ++clase) {
        const double tipo = tipos[clase - 1];
        if (tipo == 0) continue;
        FArticulos.PreparaSQL();
        q.setSql(QStringList{QStringLiteral("update Articulos"), QStringLiteral("   set TipoIva = :InTipoIva"),
                             QStringLiteral(" where Iva = :InIva1"),
                             QStringLiteral("   and ( TipoIva = '0' or TipoIva is null or TipoIva = '' ) ")});
        q.param(QStringLiteral("InTipoIva")).setString(QString::number(clase));
        // The class goes in as its digit text and the rate in comma form: with Iva2 at 18, the
        // statement sets TipoIva '2' on articles whose Iva is '18' and whose TipoIva is '0', empty
        // or null.
        q.param(QStringLiteral("InIva1")).setString(TextoTipo(tipo, kComa));
        q.execQuery();
        FArticulos.ConfirmaSQL();
    }
}

void TDMFactu::ActualizaIvaArticulos(const QString& Clase, double Tipo) {
    fb::Statement& q = FArticulos.IBSQLInterno;
    FArticulos.PreparaSQL();
    q.setSql(QStringList{QStringLiteral("update Articulos"), QStringLiteral("   set Iva = :InIva1"),
                         QStringLiteral(" where TipoIva = '") + Clase + QLatin1Char('\''),
                         QStringLiteral("   and TrimM(Iva) <> :InIva2")});
    const QString tipo = TextoTipo(Tipo, kComa);
    q.param(QStringLiteral("InIva1")).setString(tipo);
    q.param(QStringLiteral("InIva2")).setString(tipo);
    q.execQuery();
    FArticulos.ConfirmaSQL();
}

void TDMFactu::CambiaTextosIvaDisenos() {
    // A fixed text that printed the old rate becomes the header field that prints the rate of
    // the document itself.
    struct Cambio {
        fb::Value primario;
        int clase;
    };
    // Rows are collected while the dataset is open, and they are updated only after it is closed,
    // its read transaction is rolled back and its select is restored.
    std::vector<Cambio> cambios;
    const QStringList select = FDisenosDocumentos.selectSql;
    try {
        FDisenosDocumentos.NuevaSelect();
        FDisenosDocumentos.selectSql =
            QStringList{QStringLiteral("select * from DisenosDocumentos"), QStringLiteral(" where Objeto = 'Texto' ")};
        FDisenosDocumentos.open();
        for (FDisenosDocumentos.first(); !FDisenosDocumentos.eof(); FDisenosDocumentos.next()) {
            const QString texto = FDisenosDocumentos.fieldByName(QStringLiteral("Texto")).asString();
            // Only short texts are taken as printed rates: "18%" or "8 %" are kept, and a text of
            // five characters or more, such as "IVA 18%", is skipped.
            if (texto.size() >= 5) continue;
            int clase = 0;
            // The order matters because "18" contains an '8', so "18" is tested first: "18%" gives
            // class 2, "8%" class 1, "4%" class 3, and any other short text no change.
            if (texto.contains(QLatin1String("18")))
                clase = 2;
            else if (texto.contains(QLatin1Char('8')))
                clase = 1;
            else if (texto.contains(QLatin1Char('4')))
                clase = 3;
            if (clase != 0) cambios.push_back({FDisenosDocumentos.fieldByName(QStringLiteral("Primario")).value(), clase});
        }
        FDisenosDocumentos.close();
        Deshace(FDisenosDocumentos.transaction());
    } catch (...) {
        FDisenosDocumentos.close();
        Deshace(FDisenosDocumentos.transaction());
        FDisenosDocumentos.selectSql = select;
        throw;
    }
    FDisenosDocumentos.selectSql = select;

    fb::Statement& q = FDisenosDocumentos.IBSQLInterno;
    for (const Cambio& c : cambios) {
        const QString n = QString::number(c.clase);
        // The parameter name carries the class: class 2 gives :InTantoIva2, which is bound to
        // "TANTOIVA2", while Texto becomes "TantoIva2<-TemCabVentas".
        const QString parametro = QStringLiteral("InTantoIva") + n;
        FDisenosDocumentos.PreparaSQL();
        q.setSql(QStringList{QStringLiteral("update DisenosDocumentos"),
                             QStringLiteral("   set TablaFuente = :InTemCabVentas,"),
                             QStringLiteral("       Texto = :InTantoIvaTemCabVentas,"),
                             QStringLiteral("       NombreCampo = :") + parametro + QLatin1Char(','),
                             QStringLiteral("       TipoPicture = :InEntero,"),
                             QStringLiteral("       Objeto = :InCampoTabla"),
                             QStringLiteral(" where Primario = :InPrimario")});
        q.param(QStringLiteral("InTemCabVentas")).setString(QStringLiteral("TemCabVentas"));
        q.param(QStringLiteral("InTantoIvaTemCabVentas")).setString(QStringLiteral("TantoIva") + n + QStringLiteral("<-TemCabVentas"));
        q.param(parametro).setString(QStringLiteral("TANTOIVA") + n);
        q.param(QStringLiteral("InEntero")).setString(QStringLiteral("Entero"));
        q.param(QStringLiteral("InCampoTabla")).setString(QStringLiteral("Campo Tabla"));
        q.param(QStringLiteral("InPrimario")).setValue(c.primario);
        q.execQuery();
        FDisenosDocumentos.ConfirmaSQL();
    }
}

void TDMFactu::CompruebaRecargo2012() {
    // Sales of 2012 that already carried a surcharge were totalled with the old rates: the next
    // start must run the whole schema adjustment again. The item keeps it to once.
    fb::Statement& q = FArticulos.IBSQLInterno;
    FArticulos.PreparaSQL();
    // The having clause drops the single aggregate row when both sums are zero, so a year with no
    // surcharge returns no row at all.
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
    if (!conRecargo) {
        q.transaction()->rollback();
        return;
    }
    q.setSql(QStringList{QStringLiteral("select ValorItem from Configuracion"),
                         QStringLiteral(" where CodigoItem = 'RECARGO2012' ")});
    q.execQuery();
    // The item counts as done only when its value is exactly "Si"; a missing row or any other
    // value goes on to the insert.
    const bool yaHecho = !q.eof() && q.field(0).asString() == QLatin1String("Si");
    q.close();
    if (yaHecho) {
        q.transaction()->rollback();
        return;
    }
    // The marker and the VERSION reset below run in one transaction, and ConfirmaSQL commits them
    // together.
    q.setSql(QStringList{QStringLiteral("insert into Configuracion( CodigoItem, ValorItem )"),
                         QStringLiteral("                   values( 'RECARGO2012', 'Si' ) ")});
    q.execQuery();
    q.setSql(QStringList{QStringLiteral("update Configuracion"), QStringLiteral("set ValorItem = 0"),
                         QStringLiteral("where Upper( CodigoItem ) = ") + TextoSQL(QStringLiteral("VERSION"))});
    q.execQuery();
    FArticulos.ConfirmaSQL();
    core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Vuelva a Cargar la Aplicación ..."));
    TerminaAplicacion();
}
