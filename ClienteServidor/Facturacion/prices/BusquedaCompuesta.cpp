/*
 * Builds and runs the compound article search. The text is cut into words, each word is bound as
 * its own InPalabraN parameter, and the words are appended as containing conditions to a fixed
 * stock query. In OR mode a single group holds every field against every word. In AND mode each
 * word gets its own group, so every group must hold. Reabre is the one path that reloads a
 * dataset: close it, start an idle transaction, assign the statement, open.
 */
#include "ClienteServidor/Facturacion/prices/BusquedaCompuesta.h"

#include "IBObjetos/core/TIBDataGet.h"

namespace compuesto {

namespace {

// The fields a word is looked for in, in the order of each mode.
const char* const kCamposO[] = {"CodigoArticulos", "AR.Denominacion", "Formato",        "Color",
                                "Calidad",         "AR.Tipo",         "Pr.Denominacion"};
// These are the same fields as kCamposO with the last two swapped; the order changes only the text
// of the conditions, not which rows match.
const char* const kCamposY[] = {"CodigoArticulos", "AR.Denominacion", "Formato", "Color",
                                "Calidad",         "Pr.Denominacion", "AR.Tipo"};

// Parametro(2) gives "InPalabra2"; SentenciaBusqueda binds this same name and uses it in the
// conditions.
QString Parametro(int i) { return QStringLiteral("InPalabra%1").arg(i); }

// "and ( " the conditions joined by " or" (none after the last) ")".
void Grupo(SentenciaSQL& s, QStringList condiciones) {
    // Every condition but the last gets " or": with three conditions a, b, c the group reads "a
    // or", "b or", "c".
    for (int i = 0; i + 1 < condiciones.size(); ++i) condiciones[i] += QStringLiteral(" or");
    s << QStringLiteral("   and ( ") << condiciones << QStringLiteral("        )");
}

void Reabre(TIBDataGet& d, const SentenciaSQL& s) {
    // The dataset is closed before its statement is replaced. The transaction is started only when
    // there is one and it is idle.
    d.close();
    if (d.transaction() && !d.transaction()->active()) d.transaction()->start();
    AsignaSentencia(d, s);
    d.open();
}

}  // namespace

QString TextoModo(Modo modo) {
    return modo == Modo::O ? QStringLiteral("Cualquiera con OR") : QStringLiteral("Cualquiera con AND");
}

QStringList Palabras(const QString& texto) { return texto.split(QLatin1Char(' ')); }

SentenciaSQL SentenciaBusqueda(const QString& texto, Modo modo, const QString& periodo) {
    SentenciaSQL s;
    s << QStringLiteral("select AR.Proveedor1,") << QStringLiteral("       AR.CodigoArticulos,")
      << QStringLiteral("       AR.Denominacion,") << QStringLiteral("       AR.Stock,")
      << QStringLiteral("       ST.UnidadesA,") << QStringLiteral("       ST.PendientesServir,")
      << QStringLiteral("       ST.PendientesRecibir,") << QStringLiteral("       ST.Reservadas,")
      << QStringLiteral("       PR.Denominacion as NombreProveedor,")
      << QStringLiteral(
             "       Z(ST.UnidadesA) + Z( St.PendientesRecibir ) - Z( ST.PendientesServir ) - "
             "Z(ST.Reservadas) as Virtual ")
      << QStringLiteral("  from VArticulos AR, VProveedores PR, Stocks ST")
      << QStringLiteral(" where AR.Denominacion is not null") << QStringLiteral("   and TrimM( AR.Stock ) <> 'No' ")
      << QStringLiteral("   and AR.Periodo = :InPeriodo") << QStringLiteral("   and PR.Codigo = AR.Proveedor1")
      << QStringLiteral("   and AR.CodigoArticulos = ST.CodigoStocks")
      << QStringLiteral("   and ST.Periodo = :InPeriodo");
    s.Parametro(QStringLiteral("InPeriodo"), fb::Value(periodo));

    const QStringList palabras = Palabras(texto);
    // Each word is bound once, even though it is used in seven conditions.
    for (int i = 0; i < palabras.size(); ++i) s.Parametro(Parametro(i), fb::Value(palabras.at(i)));
    // With two words, OR mode makes one group of 14 conditions (7 fields × 2 words), while AND
    // mode makes two groups of 7, one per word.
    if (modo == Modo::O) {
        QStringList condiciones;
        for (const char* campo : kCamposO)
            for (int i = 0; i < palabras.size(); ++i)
                condiciones << QStringLiteral("   %1 containing :%2").arg(QLatin1String(campo), Parametro(i));
        Grupo(s, condiciones);
    } else {
        for (int i = 0; i < palabras.size(); ++i) {
            QStringList condiciones;
            for (const char* campo : kCamposY)
                condiciones << QStringLiteral("          %1 containing :%2").arg(QLatin1String(campo), Parametro(i));
            Grupo(s, condiciones);
        }
    }
    s << QStringLiteral("order by CodigoArticulos");
    return s;
}

SentenciaSQL SentenciaTonosCalibres(const QString& articulo) {
    SentenciaSQL s;
    s << QStringLiteral("select ExArticulo, ExTono, ExCalibre,")
      << QStringLiteral("       sum( ExCompras ) as ExCompras, sum( ExVentas ) as ExVentas,")
      << QStringLiteral("       Sum( ExReservadas ) as ExReservadas,")
      << QStringLiteral("       sum( ExPedidasCompras ) as ExPedidasCompras, sum( ExPedidasVentas ) as ExPedidasVentas")
      << QStringLiteral("   from PrTonosCalibres( :InArticuloD, :InArticuloH )")
      << QStringLiteral("   group by ExArticulo, ExTono, ExCalibre");
    // The same code bounds both ends of the procedure's range, so only that article is totalled.
    s.Parametro(QStringLiteral("InArticuloD"), fb::Value(articulo));
    s.Parametro(QStringLiteral("InArticuloH"), fb::Value(articulo));
    return s;
}

// A 25-character code is cut to its first 20; shorter codes pass unchanged.
QString CodigoElegido(const QString& codigo) { return codigo.left(20); }

void Busca(TIBDataGet& articulos, const QString& texto, Modo modo, const QString& periodo) {
    Reabre(articulos, SentenciaBusqueda(texto, modo, periodo));
}

void CargaTonosCalibres(TIBDataGet& tonos, const QString& articulo) { Reabre(tonos, SentenciaTonosCalibres(articulo)); }

// A row with 0.5 units is not printed; a row with 1 unit is.
bool SeImprime(double unidadesActuales) { return unidadesActuales >= 1; }

}  // namespace compuesto
