/*
 * Builds and opens the two datasets the goods-receipt screen prints from a receipt: the label rows
 * of its lines and the list of its lines that carry a piece mark. Each Sentencia function only
 * builds a statement and binds the document key to it. Each Abre function hands that statement to
 * Reabre, which closes the dataset, commits its open transaction, assigns the statement and opens
 * the dataset again, so every print reads rows saved since the one before.
 */
#include "ClienteServidor/Facturacion/negocio/compras/EtiquetasCompras.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

namespace EtiquetasCompras {

namespace {

void Reabre(TIBDataGet& d, const SentenciaSQL& s) {
    d.close();
    // A fresh snapshot: what was saved since the last print is on the labels.
    if (fb::Transaction* t = d.transaction(); t && t->active()) t->commit();
    AsignaSentencia(d, s);
    d.open();
}

}  // namespace

SentenciaSQL Sentencia(ModulosDatos& m, double Documento, bool UnaPorLinea) {
    // The flag reaches the module's label query as a small integer: 1 asks for one label per line,
    // 0 for copies by units or labels.
    SentenciaSQL s = m.DMFactu().MontaSQLEtiquetasEntradas(static_cast<qint16>(UnaPorLinea ? 1 : 0));
    s << QStringLiteral("and LC.Documento = :InDocumento");
    // Only the textile trade gets an order here, by article and then size; otherwise nothing is
    // appended after the document condition.
    if (FuncionesTexto::EsSi(m.OpModulos().TextilTX)) s << QStringLiteral("order by Articulo, Talla");
    s.Parametro(QStringLiteral("InDocumento"), fb::Value(Documento));
    return s;
}

void Abre(ModulosDatos& m, TIBDataGet& FEtiquetas, double Documento, bool UnaPorLinea) {
    Reabre(FEtiquetas, Sentencia(m, Documento, UnaPorLinea));
}

SentenciaSQL SentenciaMarcasPieza(double Documento) {
    SentenciaSQL s;
    // The same cast expression fills the PiezaNumero column and filters it, so only lines whose
    // cast value is not 0 are listed, ordered by Primario.
    s << QStringLiteral("select Articulo, Denominacion, Cast( Z( PiezaNumero ) as integer ) as PiezaNumero,")
      << QStringLiteral("       TotalUnidades") << QStringLiteral("from LinCompras")
      << QStringLiteral("where Documento = :InDocumento")
      << QStringLiteral("  and Cast( Z( PiezaNumero ) as integer ) <> 0") << QStringLiteral("order by Primario");
    s.Parametro(QStringLiteral("InDocumento"), fb::Value(Documento));
    return s;
}

void AbreMarcasPieza(TIBDataGet& Destino, double Documento) { Reabre(Destino, SentenciaMarcasPieza(Documento)); }

}  // namespace EtiquetasCompras
