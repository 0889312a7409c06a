/*
 * Checks every amount before it is stored: a value must be finite and below ImporteMaximo in
 * magnitude, or ImporteNoValido is thrown with a message naming the place and the field. Single
 * values, lists of named values, the float fields of a dataset's current row and the doubles among
 * named columns all end in CompruebaImporte, so the rule and the message are kept in one place.
 */
#include "IBObjetos/core/ImportesValidos.h"

#include <cmath>

#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"

namespace core {

QString TextoImporteIncorrecto() { return QStringLiteral("Importe Incorrecto ..."); }

// isfinite turns away NaN and both infinities before the magnitude test; the bound is strict, so
// exactly 1e15 or -1e15 is refused.
bool EsImporteValido(double valor) { return std::isfinite(valor) && std::fabs(valor) < ImporteMaximo; }

// Precision 17 with 'g' prints enough digits to give back the exact double, so the number shown is
// the one refused.
QString MensajeImporte(const QString& Donde, const QString& Campo, double Valor) {
    // A NaN or an infinity has no number to show that the user would recognise.
    const QString valor = std::isnan(Valor)   ? QStringLiteral("no es un número")
                          : std::isinf(Valor) ? QStringLiteral("infinito")
                                              : QString::number(Valor, 'g', 17);
    QString lugar = Donde.trimmed();
    // The comma goes in only when both parts are present: Donde "Línea 3" and Campo "Precio" give
    // "Línea 3, Precio"; an empty Donde gives just "Precio".
    if (!Campo.isEmpty()) lugar += (lugar.isEmpty() ? QString() : QStringLiteral(", ")) + Campo;
    return TextoImporteIncorrecto() + QStringLiteral("\n") + lugar + QStringLiteral(": ") + valor;
}

ImporteNoValido::ImporteNoValido(const QString& Donde, const QString& Campo, double Valor)
    : fb::Error(MensajeImporte(Donde, Campo, Valor)), Campo(Campo), Valor(Valor) {}

void CompruebaImporte(double Valor, const QString& Campo, const QString& Donde) {
    if (!EsImporteValido(Valor)) throw ImporteNoValido(Donde, Campo, Valor);
}

void CompruebaImportes(std::initializer_list<std::pair<const char*, double>> Valores, const QString& Donde) {
    for (const auto& [campo, valor] : Valores) CompruebaImporte(valor, QString::fromLatin1(campo), Donde);
}

QString LineaDe(const fb::DataSet& Lineas) {
    const fb::Field* a = Lineas.findField(QStringLiteral("Articulo"));
    // A missing or null Articulo field leaves only the line number, as in "Línea 3".
    const QString articulo = a && !a->isNull() ? a->asString().trimmed() : QString();
    const QString linea = QStringLiteral("Línea %1").arg(Lineas.recNo());
    return articulo.isEmpty() ? linea : linea + QStringLiteral(" (") + articulo + QLatin1Char(')');
}

void CompruebaImportesFila(const fb::DataSet& Fila, const QString& Donde) {
    for (int i = 0; i < Fila.fieldCount(); ++i) {
        const fb::Field& f = Fila.field(i);
        // Only Float data fields that hold a value are checked; nulls and fields of any other type
        // or kind are skipped.
        if (f.type() != fb::FieldType::Float || f.kind() != fb::FieldKind::Data || f.isNull()) continue;
        CompruebaImporte(f.asFloat(), f.name(), Donde);
    }
}

void CompruebaImportesColumnas(const std::vector<std::pair<QString, fb::Value>>& Columnas, const QString& Donde) {
    // Columns whose value is not a double are passed over.
    for (const auto& [nombre, valor] : Columnas)
        if (valor.isDouble()) CompruebaImporte(valor.asDouble(), nombre, Donde);
}

}  // namespace core
