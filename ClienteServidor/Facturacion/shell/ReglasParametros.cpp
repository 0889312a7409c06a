/*
 * Converts each configuration item between the text its control shows and the text the parameter
 * store keeps, according to its control type and encoding, and loads and saves through the data
 * module's application object. Activa and LeeGrupos set the company-wide user, then for each
 * catalogue group select each item by code and read its value. Graba checks the counter-sale
 * account, writes every group in one transaction, reloads the data module's options and reads
 * groups 5 to 10 back. Printer lists extend their catalogue entries with the printers taken at
 * construction, in both directions. The touch-screen helpers read families and articles and write
 * the grid order into Peso, each in its own short transaction.
 */
#include "ClienteServidor/Facturacion/shell/ReglasParametros.h"

#include <stdexcept>

#include <QPrinterInfo>
#include <QRegularExpression>

#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"
#include "ClienteServidor/Facturacion/shell/RegistroShell.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace parametros {

namespace {

// Company-wide items; the store writes it upper-cased.
const QString kUsuario = QStringLiteral("sysdba");
// Key under which Graba looks up the counter-sale account in the values map; a missing key is
// checked as empty text and so fails the check.
const QString kCuentaTPV = QStringLiteral("CtaTPVCV");

// Group numbers 1 to NumeroGrupos in ascending order, built once on first call; the activation and
// the save both walk them in this order.
const std::vector<int>& TodosLosGrupos() {
    static const std::vector<int> grupos = [] {
        std::vector<int> g;
        for (int n = 1; n <= NumeroGrupos; ++n) g.push_back(n);
        return g;
    }();
    return grupos;
}

// The position of the entry equal to the text without regard to case; -1 when none is.
int PosicionEntrada(const QStringList& entradas, const QString& texto) {
    for (int i = 0; i < entradas.size(); ++i)
        if (entradas.at(i).compare(texto, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The screen shows "," for decimals and, once formatted, "." between thousands; a lone "." is
// the decimal point as typed.
QString CodificaTanto(const QString& pantalla) {
    QString t = pantalla.trimmed();
    // An empty field stores zero, which ValorPantalla turns back into empty text and so into the
    // item's default.
    if (t.isEmpty()) return QStringLiteral("0");
    // With a comma present, every dot is a thousands separator and is dropped; with two or more
    // dots and no comma, the dots are separators too. Example: "1.234,5" becomes "1234,5" and then
    // "1234.5"; "1.234.567" becomes "1234567"; "3.5" keeps its dot.
    if (t.contains(QLatin1Char(',')) || t.count(QLatin1Char('.')) > 1) t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

TIBAplicacion& Almacen(TDMFactu& dm) {
    // The connection makes it; without one there is no parameter table.
    if (!dm.Aplicacion) throw std::logic_error("La empresa no está conectada");
    return *dm.Aplicacion;
}

}  // namespace

// The printer names are read once here; Entradas offers them until PonImpresoras replaces the
// list.
ReglasParametros::ReglasParametros(TDMFactu& dm) : dm_(dm), impresoras_(QPrinterInfo::availablePrinterNames()) {}

QString ReglasParametros::ValorPantalla(const ItemConfiguracion& item, const QString& guardado) {
    return ValorPantalla(item, guardado, item.Entradas);
}

QString ReglasParametros::ValorPantalla(const ItemConfiguracion& item, const QString& guardado,
                                        const QStringList& entradas) {
    switch (item.Tipo) {
        case TipoControl::Interruptor:
            // Only the exact text ticks the box.
            return guardado == QLatin1String("Si") ? QStringLiteral("Si") : QStringLiteral("No");
        case TipoControl::Lista: {
            // With no entries there is nothing to choose from, so the control shows empty.
            if (entradas.isEmpty()) return QString();
            // A PosicionLista item stores the entry's index as text; other lists store the entry's
            // text, found without regard to case.
            int i = item.Codigo == Codificacion::PosicionLista ? FuncionesTexto::TextoToEntero(guardado)
                                                               : PosicionEntrada(entradas, guardado);
            // An out-of-range index or an unknown text falls back to the first entry; for example,
            // a stored 7 with three entries shows entry 0.
            if (i < 0 || i >= entradas.size()) i = 0;
            return entradas.at(i);
        }
        case TipoControl::Texto: break;
    }
    QString valor = guardado;
    // A Tanto value is shown with a comma for decimals, and a stored "0" shows as empty so that
    // the default appears in its place.
    if (item.Codigo == Codificacion::Tanto) {
        valor.replace(QLatin1Char('.'), QLatin1Char(','));
        if (valor == QLatin1String("0")) valor.clear();
    }
    return valor.isEmpty() ? item.Defecto : valor;
}

QString ReglasParametros::ValorGuardado(const ItemConfiguracion& item, const QString& pantalla) {
    return ValorGuardado(item, pantalla, item.Entradas);
}

QString ReglasParametros::ValorGuardado(const ItemConfiguracion& item, const QString& pantalla,
                                        const QStringList& entradas) {
    switch (item.Tipo) {
        case TipoControl::Interruptor:
            return pantalla == QLatin1String("Si") ? QStringLiteral("Si") : QStringLiteral("No");
        case TipoControl::Lista: {
            // With no entries the text is stored unchanged.
            if (entradas.isEmpty()) return pantalla;
            int i = PosicionEntrada(entradas, pantalla);
            // A text that is not among the entries is saved as the first entry: index "0" or that
            // entry's text.
            if (i < 0) i = 0;
            return item.Codigo == Codificacion::PosicionLista ? QString::number(i) : entradas.at(i);
        }
        case TipoControl::Texto: break;
    }
    // A key typed anew is hashed; the hash read back is kept as it is; empty means no key.
    if (item.Codigo == Codificacion::Clave) return pantalla.isEmpty() ? QString() : CifraClaveTicket(pantalla);
    // Tanto values are converted back from the screen format; every other text field is stored as
    // typed.
    return item.Codigo == Codificacion::Tanto ? CodificaTanto(pantalla) : pantalla;
}

bool ReglasParametros::ListaImpresoras(const ItemConfiguracion& item) {
    // Matches the item names Impresora1TPV to Impresora6TPV in any case; the expression is built
    // once.
    static const QRegularExpression impresora(QStringLiteral("^Impresora[1-6]TPV$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return item.Tipo == TipoControl::Lista && impresora.match(item.Item).hasMatch();
}

QStringList ReglasParametros::Entradas(const ItemConfiguracion& item) const {
    if (!ListaImpresoras(item)) return item.Entradas;
    QStringList entradas = item.Entradas;
    // Installed printers are appended after the catalogue entries. Empty names and names already
    // present, compared with case, are skipped.
    for (const QString& impresora : impresoras_)
        if (!impresora.isEmpty() && !entradas.contains(impresora)) entradas << impresora;
    return entradas;
}

QColor ReglasParametros::ColorDeTexto(const QString& texto) {
    bool ok = false;
    // The integer packs red in bits 0 to 7, green in 8 to 15 and blue in 16 to 23; for example,
    // 255 is pure red and 65280 pure green. A negative value, or one above 0xFFFFFF, gives an
    // invalid colour.
    const qlonglong valor = texto.trimmed().toLongLong(&ok);
    if (!ok || valor < 0 || valor > 0xFFFFFF) return {};
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

QString ReglasParametros::TextoDeColor(const QColor& color) {
    if (!color.isValid()) return {};
    // The inverse of ColorDeTexto: QColor(0, 0, 255) gives "16711680".
    return QString::number(color.red() | (color.green() << 8) | (color.blue() << 16));
}

// Both go through Almacen, so they throw std::logic_error when the company has no application
// object.
void ReglasParametros::AbreConfiguracion() { Almacen(dm_).AbreConfiguracion(); }

void ReglasParametros::CierraConfiguracion() { Almacen(dm_).CierraConfiguracion(); }

ValoresParametros ReglasParametros::Activa() {
    ValoresParametros valores;
    try {
        // The basic accounts named by the account items are created before any parameter is read.
        esquema::CreaCuentasBasicas(dm_.DataFactu, esquema::LeeCuentasBasicas(dm_.DataFactu));
    } catch (const std::exception& e) {
        // The parameters are read and saved without them; they are made again at the next opening.
        qCWarning(lcShell) << "Parámetros: no se crearon las cuentas básicas:" << e.what();
    }
    // A failed read throws: values left empty would be saved over the stored ones.
    LeeGrupos(valores, TodosLosGrupos());
    return valores;
}

void ReglasParametros::LeeItem(ValoresParametros& valores, const ItemConfiguracion& item) {
    TIBAplicacion& ap = Almacen(dm_);
    // Setting CodigoItem selects the item for LeeValor. The stored text is then converted with the
    // entries the control offers, so a printer list recognises installed printers.
    ap.CodigoItem = item.Item;
    valores[item.Item] = ValorPantalla(item, ap.LeeValor(), Entradas(item));
}

void ReglasParametros::LeeGrupos(ValoresParametros& valores, const std::vector<int>& grupos) {
    // The user must be set before any item is read; every group read here uses the company-wide
    // user.
    Almacen(dm_).Usuario = kUsuario;
    for (int g : grupos)
        for (const ItemConfiguracion* item : ItemsGrupo(g)) LeeItem(valores, *item);
}

// Compares the first three characters exactly; an empty or shorter text never matches.
bool ReglasParametros::CuentaTPVCorrecta(const QString& cuenta) { return cuenta.left(3) == QLatin1String("430"); }

QString ReglasParametros::TextoCuentaTPVIncorrecta() {
    return QStringLiteral("Código Cuenta TPV Incorrecto, Mayor 430 ...");
}

void ReglasParametros::MuestraError(const char* que, const std::exception& e) {
    qCWarning(lcShell) << "Parámetros:" << que << e.what();
    // Logs the error, then passes its text to the data module's database error handling.
    dm_.TrataErrorBaseDatos(QString::fromUtf8(e.what()), nullptr, nullptr);
}

ReglasParametros::Resultado ReglasParametros::Graba(ValoresParametros& valores) {
    const auto cuenta = valores.find(kCuentaTPV);
    // Checked before the store is touched, so a wrong account writes nothing at all.
    if (!CuentaTPVCorrecta(cuenta == valores.end() ? QString() : cuenta->second)) {
        core::mensaje(core::TipoMensaje::Error, TextoCuentaTPVIncorrecta());
        return Resultado::CuentaTPVIncorrecta;
    }

    try {
        TIBAplicacion& ap = Almacen(dm_);
        // The table is opened only when closed; the guard below then works on the table's own
        // transaction.
        if (!ap.TablaConfiguracion->active()) ap.AbreConfiguracion();
        // Every group or none: a refused write leaves the table as it was.
        fb::TransactionGuard escritura(*ap.TablaConfiguracion->transaction());
        ap.Usuario = kUsuario;
        for (int g : TodosLosGrupos()) {
            for (const ItemConfiguracion* item : ItemsGrupo(g)) {
                const auto v = valores.find(item->Item);
                ap.CodigoItem = item->Item;
                // An item missing from the map is written as an empty control would be: a switch
                // as "No", a list with entries as its first entry, a Tanto as "0".
                ap.ValorItem = ValorGuardado(*item, v == valores.end() ? QString() : v->second, Entradas(*item));
                ap.GrabaValor();
            }
        }
        escritura.commit();
    } catch (const std::exception& e) {
        MuestraError("no se grabó la configuración:", e);
        return Resultado::Error;
    }

    try {
        // These reload the data module's options from the table just committed.
        dm_.CargaParametrosEmpresa();
        dm_.CargaOpcionesVentas();
        dm_.CargaOpcionesCompras();
    } catch (const std::exception& e) {
        // What was saved stays saved; the options in memory are those of before.
        MuestraError("configuración grabada, pero no se volvió a cargar:", e);
    }
    try {
        // Only groups 5 to 10 are read back, and their values in the map are replaced.
        LeeGrupos(valores, {5, 6, 7, 8, 9, 10});
    } catch (const std::exception& e) {
        // Saved already: the groups not read again keep what was typed, which is what was saved.
        qCWarning(lcShell) << "Parámetros: relectura tras grabar interrumpida:" << e.what();
    }
    // Runs even when the reload or the reread failed.
    dm_.VaciaCacheConfiguracion();
    return Resultado::Grabado;
}

QStringList ReglasParametros::FamiliasTactil() {
    fb::TransactionGuard lectura(dm_.DataFactu);
    fb::Statement st(&dm_.DataFactu, &lectura.transaction());
    // The filter Familia >= '0' leaves out empty families and those that sort before '0'; the read
    // transaction is committed once the rows are collected.
    st.setSql(QStringList{"select Familia from VArticulos", " where Familia >= '0'", "   and TrimM( Visible ) <> 'No'",
                          "   and TrimM( Obsoleto ) <> 'Si'", " group by Familia", " order by Familia"});
    QStringList familias;
    for (st.execQuery(); !st.eof(); st.next()) familias << st.field(0).asString().trimmed();
    st.close();
    lectura.commit();
    return familias;
}

QStringList ReglasParametros::ArticulosFamilia(const QString& familia) {
    fb::TransactionGuard lectura(dm_.DataFactu);
    fb::Statement st(&dm_.DataFactu, &lectura.transaction());
    // Ordered by Peso, the column GrabaOrdenArticulos writes, so the grid shows the saved order.
    st.setSql(QStringList{"select Denominacion from Articulos", " where Familia = :InFamilia",
                          "   and TrimM( Visible ) <> 'No'", "   and TrimM( Obsoleto ) <> 'Si'", " order by Peso"});
    st.param(QStringLiteral("InFamilia")).setString(familia);
    QStringList articulos;
    // Saving matches the trimmed description, so the grid shows it trimmed.
    for (st.execQuery(); !st.eof(); st.next()) articulos << st.field(0).asString().trimmed();
    st.close();
    lectura.commit();
    return articulos;
}

int ReglasParametros::SubeLinea(QStringList& lineas, int fila) {
    // Row 1 has nothing above it, and a row past the end does not exist; both return fila
    // unchanged. Example: fila 3 swaps lineas[2] with lineas[1] and returns 2.
    if (fila <= 1 || fila > lineas.size()) return fila;
    lineas.swapItemsAt(fila - 1, fila - 2);
    return fila - 1;
}

int ReglasParametros::BajaLinea(QStringList& lineas, int fila) {
    // The last row and rows below 1 stay put. Example: fila 2 of 4 swaps lineas[1] with lineas[2]
    // and returns 3.
    if (fila < 1 || fila >= lineas.size()) return fila;
    lineas.swapItemsAt(fila - 1, fila);
    return fila + 1;
}

bool ReglasParametros::GrabaOrdenArticulos(const QString& familia, const QStringList& lineas) {
    try {
        fb::TransactionGuard escritura(dm_.DataFactu);
        fb::Statement st(&dm_.DataFactu, &escritura.transaction());
        st.setSql(QStringList{"update Articulos", "set Peso = :InOrden",
                              "where TrimM( Denominacion ) = :InDenominacion", "  and TrimM( Familia ) = :InFamilia"});
        // Orders start at 1 to match the grid rows. Matching on trimmed description and family
        // updates every article in the family that has that description.
        for (int r = 1; r <= lineas.size(); ++r) {
            st.param(QStringLiteral("InOrden")).setInteger(r);
            st.param(QStringLiteral("InDenominacion")).setString(lineas.at(r - 1));
            st.param(QStringLiteral("InFamilia")).setString(familia);
            st.execQuery();
        }
        escritura.commit();
    } catch (const std::exception& e) {
        MuestraError("no se grabó el orden de artículos:", e);
        return false;
    }
    return true;
}

bool ReglasParametros::BorraParrillas() {
    try {
        fb::TransactionGuard escritura(dm_.DataFactu);
        fb::Statement st(&dm_.DataFactu, &escritura.transaction());
        st.setSql(QStringList{"delete from Graficos", " where TipoGrafico = :InTipoGrafico"});
        // Only rows of type PARRILLA are deleted; other graphics stay.
        st.param(QStringLiteral("InTipoGrafico")).setString(QStringLiteral("PARRILLA"));
        st.execQuery();
        escritura.commit();
    } catch (const std::exception& e) {
        MuestraError("no se borraron las parrillas:", e);
        return false;
    }
    return true;
}

QString ReglasParametros::ArgumentoFichero(const QString& ruta) {
    QString r = ruta;
    // Inside quotes, three quotes stand for one.
    r.replace(QLatin1Char('"'), QStringLiteral("\"\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

}  // namespace parametros
