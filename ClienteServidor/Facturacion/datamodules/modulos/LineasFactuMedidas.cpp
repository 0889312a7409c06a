// Measures of tiles sold by the square metre or by the piece: pieces, square metres, boxes,
// pallets and weight of a line from the article's pieces per metre, per box and boxes per pallet.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/LineasFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMPedidos.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

double R(double valor, int decimales) { return TIBFunciones::Redondea(valor, decimales); }

}  // namespace

void LineasFactu::MedidasLinea(TMedidasLinea& m, const TMedidasArticulo& a) {
    const QString factor = m.Factor.trimmed();
    const bool metros = factor == QLatin1String("Mts.");
    if (!metros && factor != QLatin1String("Pzs.")) return;
    if (a.PiezasMetro != 0) {
        if (metros) {
            m.Piezas = R(m.MetrosCuadrados * a.PiezasMetro, 2);
            m.ConPiezas = true;
        } else {
            m.MetrosCuadrados = R(m.Piezas / a.PiezasMetro, 2);
            m.ConMetrosCuadrados = true;
        }
    }
    // Each step works from the value the one before left: boxes from pieces, pallets from boxes.
    if (a.PiezasCaja != 0) {
        m.Cajas = R(m.Piezas / a.PiezasCaja, 2);
        m.ConCajas = true;
    }
    if (a.CajasPalet != 0) {
        m.Palets = R(m.Cajas / a.CajasPalet, 2);
        m.ConPalets = true;
    }
    if (a.Peso != 0) {
        m.Peso = R(m.Cajas * a.Peso, 2);
        m.ConPeso = true;
    }
}

LineasFactu::TMedidasArticulo LineasFactu::MedidasArticulo(const QString& Articulo) {
    TMedidasArticulo a;
    fb::Statement& q = conjuntos_.FArticulos.IBSQLInterno;
    conjuntos_.FArticulos.PreparaSQL();
    // No article: no values, and the line keeps its measures. A failed read throws: measures
    // worked out of nothing would be written as if read.
    fb::TransactionGuard lectura(*q.transaction());
    q.setSql(QStringLiteral("select AR.PiezasMetro, AR.PiezasCaja, AR.CajasPalet, AR.Peso "
                            "from Articulos AR where AR.CodigoArticulos = :InArticulo"));
    q.param(QStringLiteral("InArticulo")).setString(Articulo);
    q.execQuery();
    if (!q.eof()) {
        a.PiezasMetro = q.field(0).asDouble();
        a.PiezasCaja = q.field(1).asDouble();
        a.CajasPalet = q.field(2).asDouble();
        a.Peso = q.field(3).asDouble();
    }
    q.close();
    return a;
}

void LineasFactu::MedidasLineaConjunto(fb::DataSet& Linea) {
    TMedidasLinea m;
    m.Factor = Linea.fieldByName(QStringLiteral("Factor")).asString();
    m.MetrosCuadrados = ValorLinea(Linea, "MetrosCuadrados");
    m.Piezas = ValorLinea(Linea, "Piezas");
    m.Cajas = ValorLinea(Linea, "Cajas");
    m.Palets = ValorLinea(Linea, "Palets");
    m.Peso = ValorLinea(Linea, "Peso");
    const TMedidasArticulo a = MedidasArticulo(Linea.fieldByName(QStringLiteral("Articulo")).asString());
    MedidasLinea(m, a);
    if (m.ConPiezas) PonValorLinea(Linea, "Piezas", m.Piezas);
    if (m.ConMetrosCuadrados) PonValorLinea(Linea, "MetrosCuadrados", m.MetrosCuadrados);
    if (m.ConCajas) PonValorLinea(Linea, "Cajas", m.Cajas);
    if (m.ConPalets) PonValorLinea(Linea, "Palets", m.Palets);
    if (m.ConPeso) PonValorLinea(Linea, "Peso", m.Peso);
}
