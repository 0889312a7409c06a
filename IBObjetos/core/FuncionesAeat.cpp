#include "IBObjetos/core/FuncionesAeat.h"

#include "IBObjetos/core/FuncionesTexto.h"

namespace {

constexpr int ColaAeat = 1000;
constexpr int ColaInserta = 250;

void compruebaCampo(int desde, int longitud) {
    if (desde < 1 || longitud < 1)
        throw std::invalid_argument("campo de registro fuera de rango");
}

// An empty fill would leave the field short and pull the rest of the record left.
QString rellenoUtil(const QString& relleno) {
    return relleno.isEmpty() ? QStringLiteral(" ") : relleno;
}

// The value padded on the right with the fill (each repetition adds all of it) and cut to the
// field, so the field is always exactly `longitud` characters.
QString ajustaTexto(const QString& valor, int longitud, const QString& relleno) {
    QString campo = valor;
    const QString r = rellenoUtil(relleno);
    while (campo.size() < longitud) campo += r;
    return campo.left(longitud);
}

// The field replaces its positions. A line shorter than the field's start is not filled with
// blanks first: the field goes at its end.
void coloca(QString& linea, const QString& campo, int desde, int longitud, int cola) {
    const QString cabeza = linea.left(desde - 1);
    const QString resto = linea.mid(desde - 1 + longitud, cola);
    linea = cabeza + campo + resto;
}

[[noreturn]] void desborda(const QString& valor, int desde, int longitud) {
    throw FuncionesAeat::ErrorCampoDesbordado(
        QStringLiteral("El importe %1 no cabe en las posiciones %2 a %3 del registro")
            .arg(valor)
            .arg(desde)
            .arg(desde + longitud - 1));
}

}  // namespace

FuncionesAeat::ErrorCampoDesbordado::ErrorCampoDesbordado(const QString& mensaje)
    : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}

void FuncionesAeat::InsertaAeat(QString& linea, const QString& valor, int posicion, int longitud,
                                const QString& relleno) {
    compruebaCampo(posicion, longitud);
    if (relleno == QStringLiteral("0") && valor.size() > longitud)
        desborda(valor, posicion, longitud);
    coloca(linea, ajustaTexto(valor, longitud, relleno), posicion, longitud, ColaAeat);
}

void FuncionesAeat::InsertaAeat340(QString& linea, const QString& valor, int desde, int hasta,
                                   const QString& relleno, const QString& signo) {
    const int longitud = hasta - desde + 1;
    compruebaCampo(desde, longitud);
    QString v = valor.trimmed();
    const bool numerico = relleno == QStringLiteral("0");

    if (numerico) {
        // Two implied decimals: whole numbers get "00", one decimal gets "0", and decimals
        // beyond the second are not carried (they would multiply the amount).
        v.remove(u'.');
        const int coma = v.indexOf(u',');
        if (coma < 0) {
            v += QStringLiteral("00");
        } else {
            const QString decimales = v.mid(coma + 1);
            v = v.left(coma + 1) + decimales.left(2);
            if (decimales.isEmpty())
                v += QStringLiteral("00");
            else if (decimales.size() == 1)
                v += u'0';
        }
    }
    v.remove(u',');

    if (!numerico) {
        coloca(linea, ajustaTexto(v, longitud, relleno), desde, longitud, ColaAeat);
        return;
    }

    const double importe = FuncionesTexto::TextoToReal(v);
    const bool negativo = importe < 0;
    if (negativo) v.remove(u'-');
    if (importe == 0) v = QStringLiteral("0");

    // With the sign switch the first position belongs to the sign, not to a digit.
    const bool conSigno = signo == QStringLiteral("S");
    const int digitos = conSigno ? longitud - 1 : longitud;
    if (v.size() > digitos) desborda(valor.trimmed(), desde, longitud);
    v = QString(longitud - v.size(), u'0') + v;
    if (conSigno) v[0] = negativo ? u'N' : u' ';
    coloca(linea, v, desde, longitud, ColaAeat);
}

void FuncionesAeat::Inserta(QString& linea, const QString& valor, int desde, int hasta,
                            const QString& relleno) {
    const int longitud = hasta - desde + 1;
    compruebaCampo(desde, longitud);
    const QString corto = valor.left(FuncionesTexto::LongitudCorta);
    coloca(linea, ajustaTexto(corto, longitud, relleno), desde, longitud, ColaInserta);
}
