/*
 * Turns a result grid's column arrangement into a versioned, tab-separated UTF-8 text and back,
 * and lays a parsed arrangement onto a TIBGridGet. Graba reads what the header shows with
 * DeRejilla, applies that to the grid's own column collection, and stores the text through
 * DMProcesos. Carga goes the other way: it reads the stored blob, parses it with Lee, and applies
 * it with Aplica. Lee rejects the whole blob over any one bad line. Aplica matches saved columns
 * to the grid's by field, then by title, rebuilds the collection in the saved order, and appends
 * the columns the layout does not name.
 */
#include "ClienteServidor/Facturacion/busqueda/ParrillasBusqueda.h"

#include <QHeaderView>
#include <QStringDecoder>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/RegistroUi.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// Lee compares the trimmed first line against this exact text, so changing it makes every stored
// layout unreadable and ignored.
const QByteArray kCabecera = QByteArrayLiteral("PARRILLA 1");
constexpr int kAnchoMaximo = 4000;  // wider than any screen: a larger figure is no layout of ours

struct RejillaConClave {
    const char* Rejilla;
    const char* Clave;
};

// Clave searches this table case-insensitively by grid name, and Rejillas lists the grid names in
// this order.
constexpr RejillaConClave kRejillas[] = {
    {"BCabVentas", "BUSCARCABVENTAS"},
    {"BPedidosVentas", "BUSCARPEDIDOSVENTAS"},
    {"BArticulosPrecios", "BUSCARARTICULOSPRECIOS"},
};

// A tab or line break left inside a field or title would add a fifth field or a broken line, and
// Lee would then reject the whole blob. For example, "Precio\tNeto" is written as "Precio Neto".
QString SinSeparadores(QString s) {
    s.replace(QLatin1Char('\t'), QLatin1Char(' '))
        .replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

// Matching ignores surrounding blanks and case, so " Codigo" matches "CODIGO".
bool MismoTexto(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

namespace parrillas {

const std::vector<QString>& Rejillas() {
    // Built once, on the first call, from kRejillas.
    static const std::vector<QString> rejillas = [] {
        std::vector<QString> r;
        for (const RejillaConClave& p : kRejillas) r.push_back(QString::fromLatin1(p.Rejilla));
        return r;
    }();
    return rejillas;
}

QString Clave(const QString& rejilla) {
    for (const RejillaConClave& p : kRejillas)
        if (rejilla.compare(QLatin1String(p.Rejilla), Qt::CaseInsensitive) == 0) return QString::fromLatin1(p.Clave);
    return {};
}

// A column {"CODIGO", "Código", 80, visible} becomes the line "CODIGO\tCódigo\t80\t1\n" after the
// header line. An empty vector yields only the header, which Lee rejects.
QByteArray Texto(const std::vector<ColumnaParrilla>& columnas) {
    QByteArray t = kCabecera + '\n';
    for (const ColumnaParrilla& c : columnas) {
        t += SinSeparadores(c.Campo).toUtf8() + '\t' + SinSeparadores(c.Titulo).toUtf8() + '\t' +
             QByteArray::number(c.Ancho) + '\t' + (c.Visible ? '1' : '0') + '\n';
    }
    return t;
}

std::optional<std::vector<ColumnaParrilla>> Lee(const QByteArray& texto) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString todo = utf8(texto);
    // Bytes that are not valid UTF-8 make the blob unusable as a whole.
    if (utf8.hasError()) return std::nullopt;
    QStringList lineas = todo.split(QLatin1Char('\n'));
    // Texto ends every line with '\n', so the split leaves one empty string at the end. An empty
    // blob is reduced to no lines at all and is rejected on the next line.
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();  // the final line break
    if (lineas.isEmpty() || lineas.first().trimmed() != QString::fromLatin1(kCabecera)) return std::nullopt;
    std::vector<ColumnaParrilla> columnas;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        QString linea = lineas[i];
        // Tolerates CRLF line ends.
        if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
        const QStringList partes = linea.split(QLatin1Char('\t'));
        // Exactly four fields, so a stray tab in a field or title rejects the blob.
        if (partes.size() != 4) return std::nullopt;
        bool ok = false;
        const int ancho = partes[2].toInt(&ok);
        // A width such as "-5", "abc" or "4001" rejects the whole blob; 0 is accepted.
        if (!ok || ancho < 0 || ancho > kAnchoMaximo) return std::nullopt;
        if (partes[3] != QLatin1String("1") && partes[3] != QLatin1String("0")) return std::nullopt;
        // One of field or title may be empty (an unbound column is matched by its title), but not
        // both.
        if (partes[0].trimmed().isEmpty() && partes[1].trimmed().isEmpty()) return std::nullopt;
        columnas.push_back({partes[0], partes[1], ancho, partes[3] == QLatin1String("1")});
    }
    // A header with no column lines is not a layout.
    if (columnas.empty()) return std::nullopt;
    return columnas;
}

// Walks the header by visual position, so the result is in the order the user sees. n guards
// against a header with fewer sections than the collection has columns.
std::vector<ColumnaParrilla> DeRejilla(const TIBGridGet& rejilla) {
    std::vector<ColumnaParrilla> r;
    const QHeaderView* cabecera = rejilla.horizontalHeader();
    const int n = std::min(cabecera->count(), rejilla.Columns.Count());
    // Marks the logical columns already taken, so that the second loop appends, in logical order,
    // those the header walk did not reach.
    std::vector<bool> vistas(static_cast<size_t>(rejilla.Columns.Count()), false);
    auto anade = [&](int logica) {
        const TColumn* c = rejilla.Columns[logica];
        const bool visible = !rejilla.isColumnHidden(logica);
        // A hidden section has no size of its own: the column's keeps its width.
        const int ancho = visible ? cabecera->sectionSize(logica) : std::max(0, c->Width());
        // The width is capped at kAnchoMaximo so that Lee accepts what Texto writes from this
        // list.
        r.push_back({c->FieldName, c->Title.Caption, std::min(ancho, kAnchoMaximo), visible});
        vistas[static_cast<size_t>(logica)] = true;
    };
    for (int v = 0; v < n; ++v) {
        const int logica = cabecera->logicalIndex(v);
        // logicalIndex gives -1 for a position it does not know; such positions are skipped.
        if (logica >= 0 && logica < rejilla.Columns.Count()) anade(logica);
    }
    for (int i = 0; i < rejilla.Columns.Count(); ++i)
        if (!vistas[static_cast<size_t>(i)]) anade(i);
    return r;
}

// Each saved column tries two passes: the first needs the same field and title, the second the
// same field only. Example: the grid has PRECIO/"Tarifa 1" and PRECIO/"Tarifa 2", and a saved
// entry PRECIO/"Tarifa 2" takes the second column in pass 0. If that title had changed, pass 1
// would take the first unused PRECIO column.
bool Aplica(TIBGridGet& rejilla, const std::vector<ColumnaParrilla>& columnas) {
    const int n = rejilla.Columns.Count();
    std::vector<bool> usada(static_cast<size_t>(n), false);
    struct Destino {
        int Origen;
        const ColumnaParrilla* Guardada;
    };
    std::vector<Destino> orden;
    for (const ColumnaParrilla& g : columnas) {
        int elegida = -1;
        // Same field and title first, so that two columns of one field keep their places.
        for (int pasada = 0; pasada < 2 && elegida < 0; ++pasada) {
            for (int i = 0; i < n && elegida < 0; ++i) {
                const TColumn* c = rejilla.Columns[i];
                if (usada[static_cast<size_t>(i)] || !MismoTexto(c->FieldName, g.Campo)) continue;
                if (pasada == 0 && !MismoTexto(c->Title.Caption, g.Titulo)) continue;
                if (pasada == 1 && g.Campo.trimmed().isEmpty()) continue;  // unbound columns only by title
                elegida = i;
            }
        }
        // A saved column the grid no longer has is dropped.
        if (elegida < 0) continue;
        // A grid column taken once is not matched again, so a duplicated saved entry takes the
        // next match or is dropped.
        usada[static_cast<size_t>(elegida)] = true;
        orden.push_back({elegida, &g});
    }
    // Returns before anything in the grid is touched.
    if (orden.empty()) return false;
    // Unmatched grid columns follow in their original order, with no saved entry, so they keep
    // their own visibility and width.
    for (int i = 0; i < n; ++i)
        if (!usada[static_cast<size_t>(i)]) orden.push_back({i, nullptr});

    // The collection has no move: it is built again in the new order from copies.
    std::vector<TColumn> copias;
    // Each old index appears once in orden, so the rebuilt collection has the same n columns. The
    // copies are taken before Clear because d.Origen refers to the old positions.
    copias.reserve(static_cast<size_t>(n));
    for (const auto& c : rejilla.Columns) copias.push_back(*c);
    rejilla.Columns.Clear();
    for (const Destino& d : orden) {
        TColumn* c = rejilla.Columns.Add();
        *c = copias[static_cast<size_t>(d.Origen)];
        if (d.Guardada) {
            c->SetVisible(d.Guardada->Visible);
            // A saved width of 0 keeps the width the copy brought.
            if (d.Guardada->Ancho > 0) c->SetWidth(d.Guardada->Ancho);
        }
    }
    rejilla.RefrescaColumnas();
    return true;
}

bool Carga(TIBGridGet& rejilla, const QString& clave, std::vector<ColumnaParrilla>* aplicada) {
    QByteArray datos;
    // No stored row, or a failed read, returns false without a log from here.
    if (!ModulosDatos::instancia()->DMProcesos().LeeParrilla(clave, datos)) return false;
    const std::optional<std::vector<ColumnaParrilla>> columnas = Lee(datos);
    if (!columnas) {
        qCWarning(lcUi) << "Ajuste de parrilla" << clave
                        << "ilegible o de otro formato; se dejan las columnas de diseño";
        return false;
    }
    if (!Aplica(rejilla, *columnas)) {
        qCWarning(lcUi) << "El ajuste de parrilla" << clave << "no nombra ninguna columna de" << rejilla.objectName()
                        << "; se dejan las columnas de diseño";
        return false;
    }
    // aplicada is filled only when the layout was actually applied.
    if (aplicada) *aplicada = *columnas;
    return true;
}

bool Graba(TIBGridGet& rejilla, const QString& clave) {
    const std::vector<ColumnaParrilla> columnas = DeRejilla(rejilla);
    // What the user arranged in the header becomes the grid's own, so the next search keeps it.
    Aplica(rejilla, columnas);
    return ModulosDatos::instancia()->DMProcesos().GrabaParrilla(clave, Texto(columnas));
}

}  // namespace parrillas
