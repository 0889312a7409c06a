/*
 * Puts the articles of a purchase entry on promotion or takes them off, and checks and words the
 * user's input for it. LeeTanto checks the typed percentage, and PreguntaActivar and
 * PreguntaRetirar build the confirmation texts. Aplica and Retira then pass the entry, period and
 * percentage to one shared routine. That routine issues a single update over the DataFactu
 * connection and returns how many articles it changed.
 */
#include "ClienteServidor/Facturacion/negocio/compras/PromocionesCompras.h"

#include <QRegularExpression>
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"

const QString PromocionesCompras::kTitulo = QStringLiteral("Descuento Promocion");
const QString PromocionesCompras::kPregunta = QStringLiteral("Tanto % de Promoción ...");
const QString PromocionesCompras::kActivada = QStringLiteral("Promoción Activada Satisfactoriamente ...");
const QString PromocionesCompras::kRetirada = QStringLiteral("Promoción Retirada Satisfactoriamente ...");
const QString PromocionesCompras::kEntradaEnBlanco =
    QStringLiteral("Imposible Aplicar Promoción a Entrada EN BLANCO ...");
const QString PromocionesCompras::kTantoIncorrecto = QStringLiteral("Tanto % de Promoción Incorrecto ...");

namespace {

// Shared by Aplica and Retira: Activa picks 'Si' or 'No' for the flag. The entry is trimmed before
// both the blank check and the query, so an entry of only spaces is refused before any transaction
// starts.
int Marca(fb::Attachment& db, const QString& Entrada, const QString& Periodo, bool Activa, double Tanto) {
    const QString entrada = Entrada.trimmed();
    if (entrada.isEmpty()) throw fb::Error(PromocionesCompras::kEntradaEnBlanco);
    int filas = 0;
    // filas is set inside the transaction body and read after it, so the count that is logged and
    // returned comes from the body's last run.
    fb::runWrite(db, [&](fb::Transaction& tr) {
        fb::Statement s(tr.database(), &tr);
        // Each article is changed at most once, however many lines of the entry's documents carry
        // it, because the match is an exists over the lines and headers of that entry and period.
        s.setSql(QStringList{QStringLiteral("update Articulos Ar"),
                             Activa ? QStringLiteral("set Promocion = 'Si'") : QStringLiteral("set Promocion = 'No'"),
                             QStringLiteral("   ,PrecioPromocion = :InTantoPromocion"),
                             QStringLiteral("where exists ( select 1 From LinCompras LC, CabCompras CC"),
                             QStringLiteral("         where LC.Documento = CC.Documento"),
                             QStringLiteral("           and CC.Entrada = :InEntrada"),
                             QStringLiteral("           and CC.Periodo = :InPeriodo"),
                             QStringLiteral("           and LC.Articulo = AR.CodigoArticulos )")});
        // Retiring stores 0 as the promotion price, whatever Tanto is passed.
        s.param(QStringLiteral("InTantoPromocion")).setDouble(Activa ? Tanto : 0);
        s.param(QStringLiteral("InEntrada")).setString(entrada);
        s.param(QStringLiteral("InPeriodo")).setString(Periodo);
        s.execQuery();
        filas = s.rowsAffected();
        s.close();
    });
    qCInfo(lcNegocio, "Promoción %s en la entrada %s: %d artículos", Activa ? "activada" : "retirada",
           qUtf8Printable(entrada), filas);
    return filas;
}

}  // namespace

std::optional<double> PromocionesCompras::LeeTanto(const QString& Texto) {
    QString t = Texto.trimmed();
    // Points become commas first, so "12.5" and "12,5" both reach the pattern as "12,5".
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    // Only digits and one decimal comma: a thousands point typed here would be read as a decimal.
    static const QRegularExpression forma(QStringLiteral("^(\\d+(,\\d*)?|,\\d+)$"));
    if (!forma.match(t).hasMatch()) return std::nullopt;
    const double v = FuncionesTexto::TextoToReal(t);
    // The pattern already excludes signs, so this bound only rejects 0 and anything above 100:
    // "0,5" passes and "100,1" does not.
    if (v <= 0 || v > 100) return std::nullopt;
    return v;
}

QString PromocionesCompras::PreguntaActivar(const QString& Tanto, const QString& Entrada) {
    return QStringLiteral("Esta Ud. seguro de ACTIVAR LA PROMOCIÓN ") + Tanto +
           QStringLiteral("\r    a todos los Articulos de la ENTRADA ") + Entrada;
}

QString PromocionesCompras::PreguntaRetirar(const QString& Entrada) {
    return QStringLiteral("Esta Ud. seguro de RETIRAR LA PROMOCIÓN \r    a todos los Articulos de la ENTRADA ") +
           Entrada;
}

int PromocionesCompras::Aplica(const QString& Entrada, const QString& Periodo, double Tanto) {
    return Marca(m_.DMFactu().DataFactu, Entrada, Periodo, true, Tanto);
}

int PromocionesCompras::Retira(const QString& Entrada, const QString& Periodo) {
    return Marca(m_.DMFactu().DataFactu, Entrada, Periodo, false, 0);
}
