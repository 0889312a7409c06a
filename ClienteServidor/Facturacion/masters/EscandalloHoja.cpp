#include "ClienteServidor/Facturacion/masters/EscandalloHoja.h"

#include <QTableWidget>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/FicherosEjecutables.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/LectorXlsx.h"

namespace EscandalloHoja {

namespace {

constexpr int kPrimeraFila = 3;
constexpr int kUltimaFila = 100;
constexpr int kColumnaArticulo = 4;  // D
constexpr int kColumnaUnidades = 2;  // B

void Pon(QTableWidget& g, int fila, int columna, const QString& texto) {
    if (QTableWidgetItem* i = g.item(fila, columna))
        i->setText(texto);
    else
        g.setItem(fila, columna, new QTableWidgetItem(texto));
}

QString Texto(const QTableWidget& g, int fila, int columna) {
    const QTableWidgetItem* i = g.item(fila, columna);
    return i ? i->text() : QString();
}

// The name of an article; empty when there is none.
QString Denominacion(fb::Attachment& db, fb::Transaction& tr, const QString& articulo) {
    SentenciaSQL s;
    s << QStringLiteral("select Denominacion from Articulos")
      << QStringLiteral(" where CodigoArticulos = :InCodigoArticulos");
    s.Parametro(QStringLiteral("InCodigoArticulos"), fb::Value(articulo));
    fb::Statement q(&db, &tr);
    AsignaSentencia(q, s);
    q.execQuery();
    const QString nombre = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return nombre;
}

}  // namespace

QString Producto(const QString& Fichero) {
    const QString nombre = core::NombreBase(Fichero);
    return nombre.left(nombre.indexOf(u'.')).left(20);
}

void PonEnRejilla(QTableWidget& Grid, const HojaXlsx& Hoja) {
    Grid.clear();
    int filas = 1, columnas = 1;
    for (const auto& [fila, celdas] : Hoja.celdas)
        for (const auto& [columna, celda] : celdas) {
            filas = std::max(filas, fila + 1);
            columnas = std::max(columnas, columna + 1);
        }
    Grid.setRowCount(filas);
    Grid.setColumnCount(columnas);
    for (const auto& [fila, celdas] : Hoja.celdas)
        for (const auto& [columna, celda] : celdas) {
            Pon(Grid, 0, columna - 1, QString::number(columna - 1));
            Pon(Grid, fila, columna, celda.texto);
        }
}

std::vector<Linea> Lineas(const QTableWidget& Grid) {
    std::vector<Linea> lineas;
    for (int f = kPrimeraFila; f <= kUltimaFila && f < Grid.rowCount(); ++f) {
        const QString articulo = Texto(Grid, f, kColumnaArticulo);
        if (articulo.trimmed().isEmpty()) continue;
        lineas.push_back({f, articulo, Texto(Grid, f, kColumnaUnidades)});
    }
    return lineas;
}

Resultado Importa(fb::Attachment& Db, const QString& Producto, const std::vector<Linea>& Lineas,
                  const std::function<void(const QString&)>& NoExiste) {
    Resultado r;
    fb::TransactionGuard g(Db);
    r.ProductoExiste = !Denominacion(Db, g.transaction(), Producto).isEmpty();
    if (!r.ProductoExiste) return r;
    for (const Linea& l : Lineas) {
        // A sheet's cell may hold anything the engine would read as a number (NaN, 1e300): refused
        // before it is stored, all the sheet's lines with it.
        bool numero = false;
        const double unidades = l.Unidades.trimmed().toDouble(&numero);
        if (numero) core::CompruebaImporte(unidades, QStringLiteral("Unidades"), QStringLiteral("Fila %1").arg(l.Fila));
        const QString nombre = Denominacion(Db, g.transaction(), l.Articulo);
        if (nombre.isEmpty()) {
            r.NoExisten << l.Articulo;
            if (NoExiste) NoExiste(l.Articulo);
            continue;
        }
        SentenciaSQL s;
        s << QStringLiteral("insert into Escandallos( Primario, Producto, Articulo, ")
          << QStringLiteral("                         Denominacion, Unidades, Visible, Facturable )")
          << QStringLiteral("                 values( Gen_Id( GeEscandallos, 1 ), :InProducto, :InArticulo, ")
          << QStringLiteral("                         :InDenominacion, :InUnidades, :InVisible, 'No' )");
        s.Parametro(QStringLiteral("InProducto"), fb::Value(Producto));
        s.Parametro(QStringLiteral("InArticulo"), fb::Value(l.Articulo));
        s.Parametro(QStringLiteral("InDenominacion"), fb::Value(nombre));
        s.Parametro(QStringLiteral("InUnidades"), fb::Value(l.Unidades));
        s.Parametro(QStringLiteral("InVisible"), fb::Value(QStringLiteral("Si")));
        fb::Statement q(&Db, &g.transaction());
        AsignaSentencia(q, s);
        q.execQuery();
        q.close();
        ++r.Anadidas;
    }
    g.commit();
    return r;
}

}  // namespace EscandalloHoja
