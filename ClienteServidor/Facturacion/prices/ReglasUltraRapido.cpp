/*
 * Reads, checks and saves the quick article card. Lee joins an article with its stock row of one
 * period into a DatosUltraRapido. Graba first refuses any tariff whose margin is out of range. It
 * then updates the article, the stock's last purchase price and stock value, and runs the family
 * margin procedure, all in one transaction. DecimalesMascara turns a price picture into a number
 * of decimals.
 */
#include "ClienteServidor/Facturacion/prices/ReglasUltraRapido.h"

#include <functional>

#include "ClienteServidor/Facturacion/prices/PropuestaPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace ReglasUltraRapido {

// Shown before the database message, separated by a newline, when a save fails.
const QString ErrorGrabando = QStringLiteral("Error Grabando Articulo ...");

namespace {

// Both tables have some columns of the same name; the article's come first in the row.
const fb::Value& Primera(const fb::Statement& s, const char* nombre) {
    // Matches the first column whose alias equals the name, ignoring case. Because the select
    // lists A.* before S.*, a name present in both tables reads the article's value.
    const auto& cols = s.columns();
    for (size_t i = 0; i < cols.size(); ++i)
        if (cols[i].alias.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0)
            return s.field(static_cast<int>(i));
    // Used only when no column alias matches; the statement then looks the field up by name.
    return s.field(QString::fromLatin1(nombre));
}

double Numero(const fb::Statement& s, const char* nombre) { return TIBFunciones::VarToReal(Primera(s, nombre)); }
QString Texto(const fb::Statement& s, const char* nombre) { return Primera(s, nombre).asString().trimmed(); }
QDate Fecha(const fb::Statement& s, const char* nombre) {
    const fb::Value& v = Primera(s, nombre);
    // A null date becomes an invalid QDate.
    return v.isNull() ? QDate() : v.asDate();
}

void Ejecuta(fb::Attachment& db, fb::Transaction& tr, const QStringList& sql,
             const std::function<void(fb::Statement&)>& parametros) {
    // The statement runs on the caller's transaction and is destroyed on return. Nothing is
    // committed here.
    fb::Statement s(&db, &tr);
    s.setSql(sql);
    parametros(s);
    s.execQuery();
}

}  // namespace

std::optional<DatosUltraRapido> Lee(fb::Attachment& db, const QString& codigo, const QString& periodo) {
    // A read-only use of the transaction, rolled back on both return paths.
    fb::TransactionGuard lectura(db);
    fb::Statement s(&db, &lectura.transaction());
    s.setSql(QStringList{QStringLiteral("select A.*, S.* from Articulos A, Stocks S"),
                         QStringLiteral("where A.CodigoArticulos = S.CodigoStocks"),
                         QStringLiteral("  and A.CodigoArticulos = :InCodigoArticulos"),
                         QStringLiteral("  and S.Periodo = :InPeriodo")});
    s.param(QStringLiteral("InCodigoArticulos")).setString(codigo);
    s.param(QStringLiteral("InPeriodo")).setString(periodo);
    s.execQuery();
    // No row either when the article is missing or when it has no stock row for the period.
    if (s.eof()) {
        lectura.rollback();
        return std::nullopt;
    }
    DatosUltraRapido d;
    d.Codigo = Texto(s, "CodigoArticulos");
    d.Denominacion = Texto(s, "Denominacion");
    d.Referencia = Texto(s, "Referencia");
    d.Barras = Texto(s, "Barras");
    d.Barras1 = Texto(s, "Barras1");
    d.Barras2 = Texto(s, "Barras2");
    d.Familia = Texto(s, "Familia");
    d.Canon = Numero(s, "Canon");
    d.Iva = Numero(s, "Iva");
    for (int i = 0; i < 8; ++i) {
        // Index i holds the columns numbered i + 1. For example, i = 0 reads Tarifa1, Dto1,
        // Puntos1 and Tanto1.
        const QByteArray k = QByteArray::number(i + 1);
        d.Tarifa[i] = Numero(s, ("Tarifa" + k).constData());
        d.Dto[i] = Numero(s, ("Dto" + k).constData());
        d.Puntos[i] = Numero(s, ("Puntos" + k).constData());
        d.Tanto[i] = Numero(s, ("Tanto" + k).constData());
    }
    d.PrecioUltimaC = Numero(s, "PrecioUltimaC");
    d.PrecioUltimaN = Numero(s, "PrecioUltimaN");
    d.PrecioMedioC = Numero(s, "PrecioMedioC");
    d.Actuales = Numero(s, "UnidadesA");
    d.Compras = Numero(s, "UnidadesC");
    d.Ventas = Numero(s, "UnidadesV");
    d.Reguladas = Numero(s, "Reguladas");
    d.Iniciales = Numero(s, "UnidadesI");
    d.FechaUltimaC = Fecha(s, "FechaUltimaCompra");
    d.FechaUltimaV = Fecha(s, "FechaUltimaVenta");
    s.close();
    lectura.rollback();
    return d;
}

int TarifaConMargenExcesivo(const DatosUltraRapido& d) {
    // Gives the 1-based number of the first tariff whose margin fails. For example, if only
    // Tanto[2] fails, it returns 3. It returns 0 when all eight pass.
    for (int i = 0; i < 8; ++i)
        if (!PropuestaPrecios::MargenValido(d.Tanto[i])) return i + 1;
    return 0;
}

bool Graba(fb::Attachment& db, const DatosUltraRapido& d, const QString& periodo) {
    // The margin check comes before the empty-code test, so even a card without a code is refused
    // on a bad margin.
    if (const int t = TarifaConMargenExcesivo(d)) {
        core::mensaje(core::TipoMensaje::Aviso, PropuestaPrecios::TextoMargenExcesivo(t));
        return false;
    }
    // Without a code there is nothing to update, and this counts as success.
    if (d.Codigo.isEmpty()) return true;
    try {
        fb::TransactionGuard guarda(db);
        fb::Transaction& tr = guarda.transaction();
        QStringList articulo{
            QStringLiteral("Update Articulos"),
            QStringLiteral("   Set Denominacion = :Denominacion, Referencia = :Referencia, Barras = :Barras, "
                           "Barras1 = :Barras1, Barras2 = :Barras2,"),
            QStringLiteral("       Familia = :Familia, Tarifa1 = :Tarifa1, Tarifa2 = :Tarifa2, Tarifa3 = :Tarifa3, "
                           "Tarifa4 = :Tarifa4, Tarifa5 = :Tarifa5,"),
            QStringLiteral("       Tarifa6 = :Tarifa6, Tarifa7 = :Tarifa7, Tarifa8 = :Tarifa8,"),
            QStringLiteral("       Dto1 = :Dto1, Dto2 = :Dto2, Dto3 = :Dto3, Dto4 = :Dto4, Dto5 = :Dto5, Dto6 = :Dto6, "
                           "Dto7 = :Dto7, Dto8 = :Dto8,"),
            QStringLiteral("       Puntos1 = :Puntos1, Puntos2 = :Puntos2, Puntos3 = :Puntos3, Puntos4 = :Puntos4, "
                           "Puntos5 = :Puntos5, Puntos6 = :Puntos6, Puntos7 = :Puntos7, Puntos8 = :Puntos8, "
                           "Canon = :Canon,"),
            QStringLiteral("       Tanto1 = :Tanto1, Tanto2 = :Tanto2, Tanto3 = :Tanto3, Tanto4 = :Tanto4, "
                           "Tanto5 = :Tanto5, Tanto6 = :Tanto6, Tanto7 = :Tanto7, Tanto8 = :Tanto8"),
            QStringLiteral("where CodigoArticulos = :InCodigoArticulos")};
        Ejecuta(db, tr, articulo, [&d](fb::Statement& s) {
            s.param(QStringLiteral("Denominacion")).setString(d.Denominacion);
            s.param(QStringLiteral("Referencia")).setString(d.Referencia);
            s.param(QStringLiteral("Barras")).setString(d.Barras);
            s.param(QStringLiteral("Barras1")).setString(d.Barras1);
            s.param(QStringLiteral("Barras2")).setString(d.Barras2);
            // Cut to 20 characters here and in the procedure call, so both receive the same
            // family.
            s.param(QStringLiteral("Familia")).setString(d.Familia.left(20));
            s.param(QStringLiteral("Canon")).setDouble(d.Canon);
            for (int i = 0; i < 8; ++i) {
                const QString k = QString::number(i + 1);
                s.param(QStringLiteral("Tarifa") + k).setDouble(d.Tarifa[i]);
                s.param(QStringLiteral("Dto") + k).setDouble(d.Dto[i]);
                s.param(QStringLiteral("Puntos") + k).setDouble(d.Puntos[i]);
                s.param(QStringLiteral("Tanto") + k).setDouble(d.Tanto[i]);
            }
            s.param(QStringLiteral("InCodigoArticulos")).setString(d.Codigo);
        });
        const auto stock = [&](fb::Statement& s) {
            s.param(QStringLiteral("InCodigoStocks")).setString(d.Codigo);
            s.param(QStringLiteral("InPeriodo")).setString(periodo);
        };
        Ejecuta(db, tr,
                {QStringLiteral("update Stocks"), QStringLiteral(" Set PrecioUltimaC = :PrecioUltimaC"),
                 QStringLiteral("where CodigoStocks = :InCodigoStocks"), QStringLiteral("  and Periodo = :InPeriodo")},
                [&](fb::Statement& s) {
                    s.param(QStringLiteral("PrecioUltimaC")).setDouble(d.PrecioUltimaC);
                    stock(s);
                });
        // Must follow the previous update. It reads, inside the same transaction, the
        // PrecioUltimaC just written.
        Ejecuta(db, tr,
                {QStringLiteral("update Stocks"), QStringLiteral(" Set PrecioA = PrecioUltimaC * UnidadesA"),
                 QStringLiteral("where CodigoStocks = :InCodigoStocks"), QStringLiteral("  and Periodo = :InPeriodo")},
                stock);
        Ejecuta(db, tr,
                {QStringLiteral(
                    "execute procedure prActualizaTantoFamilia( :InPeriodo, :InFamilia, :InProveedor, :InArticulo )")},
                [&](fb::Statement& s) {
                    s.param(QStringLiteral("InPeriodo")).setString(periodo);
                    s.param(QStringLiteral("InFamilia")).setString(d.Familia.left(20));
                    // Called with supplier 0 and this article, for the family the article now has.
                    s.param(QStringLiteral("InProveedor")).setInteger(0);
                    s.param(QStringLiteral("InArticulo")).setString(d.Codigo);
                });
        // Nothing is written unless all four statements succeed.
        guarda.commit();
        return true;
    } catch (const fb::Error& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcPrecios) << "Articulo" << d.Codigo << "sin grabar:" << e.message();
        // Only database errors are caught. The transaction is left uncommitted, and any other
        // exception passes to the caller.
        core::mensaje(core::TipoMensaje::Error, ErrorGrabando + QLatin1Char('\n') + e.message());
        return false;
    }
}

int DecimalesMascara(const QString& mascara) {
    const qsizetype punto = mascara.indexOf(QLatin1Char('.'));
    // Counts the characters after the first point. For example, in "####,##0.00" the point is at
    // index 8 of 11, which gives 11 - 8 - 1 = 2. A picture without a point gives 0.
    return punto < 0 ? 0 : static_cast<int>(mascara.size() - punto - 1);
}

}  // namespace ReglasUltraRapido
