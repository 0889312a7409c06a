/*
 * Holds the checks and look-ups of the article card over TDMFactu and the application record. Most
 * of them run one-value reads through UnaFila, each in a transaction of its own that is never
 * committed. Refusals are shown through Aviso or Error and also returned, so the card need only
 * act on the result. Only GuardaTextoNodo writes, and it commits its own transaction.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasArticulos.h"

#include <QHash>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/CategoriaMaestros.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

using Parametros = std::vector<std::pair<QString, fb::Value>>;

// Aviso and Error differ only in the message kind passed to core::mensaje.
void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }
void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

// A read of one value; the transaction is only read, so it is rolled back.
std::optional<fb::Value> UnaFila(TDMFactu& dm, const QStringList& lineas, const Parametros& p = {}) {
    fb::TransactionGuard guard(dm.DataFactu);
    fb::Statement s(&dm.DataFactu, &guard.transaction());
    s.setSql(lineas);
    for (const auto& [nombre, valor] : p) s.param(nombre).setValue(valor);
    s.execQuery();
    std::optional<fb::Value> valor;
    if (!s.eof()) valor = s.field(0);
    s.close();
    return valor;
}

}  // namespace

// Only references are kept, so dm, articulos and Ap must outlive this object.
ReglasArticulos::ReglasArticulos(TDMFactu& dm, TIBDataGet& articulos, const TRegistroAp& Ap)
    : dm_(dm), ap_(Ap), articulos_(articulos) {}

QString ReglasArticulos::GeneraCodigo(const QString& raiz) const {
    QString codigo;
    dm_.GeneraCodigoArticulo(raiz, codigo);
    return codigo;
}

// For the codes "7", "0012" and "AB1", only the first two match, the highest is 12, and the result
// is "13". With no matching code, the result is "1". At most nine digits keeps each value within
// Integer.
QString ReglasArticulos::CodigoNumerico() const {
    // Only codes made of digits count: a cast of "$" or "AB0001" would fail the whole read.
    const auto maximo = UnaFila(dm_, {QStringLiteral("select Max( Cast( CodigoArticulos as Integer ) ) as Numero"),
                                      QStringLiteral("  from Articulos"),
                                      QStringLiteral(" where CodigoArticulos similar to '[0-9]{1,9}'")});
    const qint64 numero = maximo && !maximo->isNull() ? maximo->asInt64() : 0;
    return QString::number(numero + 1);
}

// On a new article with root length 4, typing "1234" returns the code GeneraCodigo builds from
// that root. The flag is true on each refusal path.
ReglasArticulos::Codigo ReglasArticulos::SalidaCodigo(const QString& texto, bool alta) const {
    const int raiz = ap_.RaizArticulo;
    if (alta && raiz > 0) {
        if (texto.length() == raiz) return {GeneraCodigo(texto), false};
        if (dm_.ExisteArticulo(texto)) {
            Error(QStringLiteral("Articulo ya Existe ..."));
            return {texto, true};
        }
    }
    // A code of blanks is refused before any existence check.
    if (texto.trimmed().isEmpty()) {
        Aviso(QStringLiteral("Codigo No Valido ..."));
        return {texto, true};
    }
    // Editing, the code is the article's own and the field is disabled.
    if (alta && dm_.ExisteArticulo(texto)) {
        Aviso(QStringLiteral("Codigo REPETIDO ..."));
        return {texto, true};
    }
    return {texto, false};
}

// Unlike SalidaCodigo, there is no check that the root is above 0 and no empty-text check. When
// editing, any text passes.
ReglasArticulos::Codigo ReglasArticulos::SalidaCodigoTactil(const QString& texto, bool alta) const {
    if (!alta) return {texto, false};
    if (texto.length() == ap_.RaizArticulo) return {GeneraCodigo(texto), false};
    if (dm_.ExisteArticulo(texto)) {
        Error(QStringLiteral("Articulo ya Existe ..."));
        return {texto, true};
    }
    return {texto, false};
}

namespace {
// Each field the look-up serves, paired with the search kind it opens.
struct FilaBusqueda {
    const char* campo;
    int tipo;
};
// The fields the look-up serves, in the order they are tried.
constexpr FilaBusqueda kBusquedas[] = {
    {"EClientePro", 0}, {"EFormatoPro", 78}, {"EProveedor1", 3},   {"EProveedor2", 3},    {"EProveedor3", 3},
    {"ECompras", 8},    {"EVentas", 8},      {"EAlternativo1", 2}, {"EAlternativo2", 2},  {"EAlternativo3", 2},
    {"EFormato", 32},   {"EColor", 34},      {"ECalidad", 33},     {"TArticuloPadre", 2},
};
}  // namespace

int ReglasArticulos::TipoBusquedaCampo(const QString& campo) {
    for (const auto& f : kBusquedas)
        if (campo == QLatin1String(f.campo)) return f.tipo;
    // An unknown field gets 3, the same kind as the supplier fields.
    return 3;
}

QString ReglasArticulos::CampoServido(const QString& campo) {
    for (const auto& f : kBusquedas)
        if (campo == QLatin1String(f.campo)) return campo;
    // An unknown field is served as EProveedor1. Its kind is also 3, so this function and
    // TipoBusquedaCampo agree on the fallback.
    return QStringLiteral("EProveedor1");
}

QStringList ReglasArticulos::Familias() const {
    fb::TransactionGuard guard(dm_.DataFactu);
    fb::Statement s(&dm_.DataFactu, &guard.transaction());
    // Families that are blank after TrimM are left out, so the list never offers an empty family.
    s.setSql(QStringList{QStringLiteral("select distinct Familia from Articulos"),
                         QStringLiteral(" where TrimM( Familia ) <> '' ")});
    QStringList familias;
    for (s.execQuery(); !s.eof(); s.next()) familias << s.field(0).asString();
    s.close();
    return familias;
}

bool ReglasArticulos::CompruebaAtributo(Atributo a, const QString& texto) const {
    // An empty attribute is accepted without any look-up.
    if (texto.isEmpty()) return true;
    QString encontrado;
    QString falta;
    try {
        switch (a) {
            case Atributo::Formato:
                dm_.BuscaFormato(texto, encontrado);
                falta = QStringLiteral("Formato no Existe ...");
                break;
            case Atributo::Color:
                dm_.BuscaColor(texto, encontrado);
                falta = QStringLiteral("Color no Existe ...");
                break;
            case Atributo::Calidad:
                dm_.BuscaCalidad(texto, encontrado);
                falta = QStringLiteral("Calidad no Existe ...");
                break;
        }
    } catch (const fb::Error& e) {
        // The card lets these checks pass on a database error.
        qCWarning(lcMaestros) << "Comprobando atributo de artículo" << texto << ":" << e.message();
        return true;
    }
    // A non-empty name means the code exists.
    if (!encontrado.isEmpty()) return true;
    Error(falta);
    return false;
}

bool ReglasArticulos::AliasLibre(const QString& alias, const QString& codigo) const {
    if (alias.isEmpty()) return true;
    // Only other articles count, so saving an article with its own unchanged alias passes.
    const auto cuenta = UnaFila(dm_,
                                {QStringLiteral("select count( CodigoArticulos ) from Articulos"),
                                 QStringLiteral(" where Barras2 = :InAlias"),
                                 QStringLiteral("   and CodigoArticulos <> :InCodigoArticulos")},
                                {{QStringLiteral("InAlias"), fb::Value(alias)},
                                 {QStringLiteral("InCodigoArticulos"), fb::Value(codigo)}});
    if (cuenta && cuenta->asInt64() > 0) {
        Aviso(QStringLiteral("Alias YA EXISTE ..."));
        return false;
    }
    return true;
}

bool ReglasArticulos::ClienteProValido(const QString& texto) const {
    QString denominacion;
    // The text is read as a whole number, and the check passes only when a customer name comes
    // back.
    dm_.SacaDenominacionCliente(TIBFunciones::TextoToEntero(texto), denominacion);
    if (!denominacion.isEmpty()) return true;
    Aviso(QStringLiteral("Obligatorio Código Cliente ..."));
    return false;
}

bool ReglasArticulos::FormatoProValido(const QString& texto) const {
    const auto denominacion = UnaFila(dm_,
                                      {QStringLiteral("select Denominacion from FormatosPro"),
                                       QStringLiteral("where CodigoFormato = :InCodigoFormato")},
                                      {{QStringLiteral("InCodigoFormato"),
                                        fb::Value(static_cast<qint64>(TIBFunciones::TextoToEntero(texto)))}});
    if (denominacion && !denominacion->asString().isEmpty()) return true;
    Aviso(QStringLiteral("Obligatorio Formato ..."));
    return false;
}

QString ReglasArticulos::DenominacionArticulo(const QString& codigo) const {
    const auto d = UnaFila(dm_,
                           {QStringLiteral("select Denominacion from Articulos"),
                            QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")},
                           {{QStringLiteral("InCodigoArticulos"), fb::Value(codigo)}});
    return d ? d->asString() : QString();
}

// Rates are compared for exact equality. With tasas {21, 10, 4, 0, 0} and iva "0", classes 4 and 5
// both match, and the result is "5". A rate with no match keeps actual.
QString ReglasArticulos::TipoIva(const QString& iva, const std::array<double, 5>& tasas, const QString& actual) {
    const double tasa = TIBFunciones::TextoToReal(iva);
    QString tipo = actual;
    // Every equal class writes, so with two equal rates the higher class stays.
    for (int i = 0; i < 5; ++i)
        if (tasa == tasas[static_cast<size_t>(i)]) tipo = QString::number(i + 1);
    return tipo;
}

bool ReglasArticulos::IvaNoHabitual(const QString& iva) const {
    const TRegistroAp& ap = ap_;
    const double tasa = TIBFunciones::TextoToReal(iva);
    // Only default classes 1 to 3 are compared, so any other default never reports an unusual
    // rate.
    switch (ap.IvaDefecto) {
        case 1: return tasa != ap.Iva1;
        case 2: return tasa != ap.Iva2;
        case 3: return tasa != ap.Iva3;
        default: return false;
    }
}

bool ReglasArticulos::ExisteCombinacion(const QString& codigo, const QString& formato, const QString& color,
                                        const QString& calidad) const {
    QStringList lineas{QStringLiteral("select CodigoArticulos from Articulos"),
                       QStringLiteral(" where CodigoArticulos starting with :InRaiz")};
    // Articles are compared by their first RaizArticulo characters. With a root length of 4,
    // "1234R" searches "1234".
    Parametros p{{QStringLiteral("InRaiz"), fb::Value(codigo.left(ap_.RaizArticulo))}};
    const std::pair<const char*, QString> atributos[] = {{"Formato", formato}, {"Color", color}, {"Calidad", calidad}};
    for (const auto& [columna, valor] : atributos) {
        // An empty attribute adds no filter, so it matches any value.
        if (valor.isEmpty()) continue;
        const QString nombre = QLatin1String(columna);
        // The column names come from the fixed table above, and the typed values are bound as
        // parameters.
        lineas << QStringLiteral(" and ") + nombre + QStringLiteral(" = :In") + nombre;
        p.emplace_back(QStringLiteral("In") + nombre, fb::Value(valor));
    }
    const auto otro = UnaFila(dm_, lineas, p);
    // The result is true only when the first row returned is an article other than this one.
    return otro && otro->asString() != codigo;
}

QString ReglasArticulos::NombreProveedor(const QString& codigo) const {
    const auto nombre = UnaFila(dm_, {QStringLiteral("select Denominacion from VProveedores"),
                                      QStringLiteral("where Codigo = :InCodigo")},
                                {{QStringLiteral("InCodigo"),
                                  fb::Value(static_cast<qint64>(TIBFunciones::TextoToEntero(codigo)))}});
    return nombre && !nombre->isNull() ? nombre->asString() : QString();
}

QString ReglasArticulos::LeeTextoNodo() const {
    const auto texto = UnaFila(dm_, {QStringLiteral("select ValorItem from Configuracion"),
                                     QStringLiteral(" where CodigoItem = :InCodigoItem")},
                               {{QStringLiteral("InCodigoItem"), fb::Value(QStringLiteral("TextoNodo"))}});
    // The text read is cut at 255 characters, the same limit GuardaTextoNodo writes.
    return texto && !texto->isNull() ? texto->asString().left(255) : QString();
}

void ReglasArticulos::GuardaTextoNodo(const QString& texto) const {
    fb::TransactionGuard guard(dm_.DataFactu);
    fb::Statement s(&dm_.DataFactu, &guard.transaction());
    s.setSql(QStringList{QStringLiteral("select count(*) from Configuracion"),
                         QStringLiteral(" where CodigoItem = :InCodigoItem")});
    s.param(QStringLiteral("InCodigoItem")).setString(QStringLiteral("TextoNodo"));
    s.execQuery();
    // The count and the write that follows run in the same transaction, so the choice between
    // update and insert holds until the commit.
    const bool existe = !s.eof() && s.field(0).asInt64() > 0;
    s.close();
    if (existe)
        s.setSql(QStringList{QStringLiteral("update Configuracion"), QStringLiteral("   set ValorItem = :InValorItem"),
                             QStringLiteral(" where CodigoItem = :InCodigoItem")});
    else
        s.setSql(QStringList{QStringLiteral("insert into Configuracion( CodigoItem, ValorItem )"),
                             QStringLiteral("                   values( :InCodigoItem, :InValorItem )")});
    // setSql replaced the statement, so the item code is bound again.
    s.param(QStringLiteral("InCodigoItem")).setString(QStringLiteral("TextoNodo"));
    s.param(QStringLiteral("InValorItem")).setString(texto.left(255));
    s.execQuery();
    s.close();
    guard.commit();
}
