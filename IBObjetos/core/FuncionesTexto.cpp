#include "IBObjetos/core/FuncionesTexto.h"

#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Value.h"

#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

const QChar kDecimal(u',');
const QChar kMiles(u'.');

QString corta(const QString& texto) { return texto.left(FuncionesTexto::LongitudCorta); }

QString sinMiles(const QString& texto) {
    QString t = texto;
    t.remove(kMiles);
    return t;
}

// The characters a number may hold once the thousands separators are gone.
bool soloCaracteresNumero(const QString& texto) {
    for (QChar c : texto)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'-' && c != u' ' && c != kDecimal)
            return false;
    return true;
}

int valorHex(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Integer parsing in the platform's manner: optional sign, decimal digits, or hexadecimal after
// "$", "x", "X" or "0x". 'leidos' gets the magnitude of the digits read before the first character
// that does not fit; the result is only good when 'completo' comes back true.
qint64 leeEntero(const QString& texto, bool& completo, qint64& leidos) {
    completo = false;
    leidos = 0;
    int i = 0;
    const int n = texto.size();
    bool negativo = false;
    if (i < n && (texto[i] == u'-' || texto[i] == u'+')) {
        negativo = texto[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && (texto[i] == u'$' || texto[i] == u'x' || texto[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && texto[i] == u'0' && (texto[i + 1] == u'x' || texto[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    const qint64 limite = base == 16 ? 0xFFFFFFFFLL : (negativo ? 2147483648LL : 2147483647LL);
    bool alguno = false;
    for (; i < n; ++i) {
        const int d = base == 16 ? valorHex(texto[i])
                                 : ((texto[i].unicode() >= '0' && texto[i].unicode() <= '9')
                                        ? texto[i].unicode() - '0'
                                        : -1);
        if (d < 0) return 0;
        const qint64 nuevo = leidos * base + d;
        if (nuevo > limite) return 0;
        leidos = nuevo;
        alguno = true;
    }
    if (!alguno) return 0;
    completo = true;
    if (base == 16) return static_cast<qint32>(static_cast<quint32>(leidos));
    return negativo ? -leidos : leidos;
}

// Strict integer for the counters of document numbers: a whole number or a conversion error.
qint64 enteroEstricto(const QString& texto) {
    QString t = texto;
    while (!t.isEmpty() && t.front() == u' ') t.remove(0, 1);
    bool completo = false;
    qint64 leidos = 0;
    const qint64 v = leeEntero(t, completo, leidos);
    if (!completo)
        throw FuncionesTexto::ErrorConversion(
            QStringLiteral("'%1' no es un número entero válido").arg(texto));
    return v;
}

}  // namespace

FuncionesTexto::ErrorConversion::ErrorConversion(const QString& mensaje)
    : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}

FuncionesTexto::ErrorSerieAgotada::ErrorSerieAgotada(const QString& mensaje)
    : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}

// ---------------------------------------------------------------------------------------------
// Conversions

double FuncionesTexto::TextoToReal(const QString& texto) {
    const QString t = sinMiles(texto);
    const QString recortado = t.trimmed();
    if (recortado.isEmpty() || recortado == QStringLiteral("-")) return 0;
    if (!soloCaracteresNumero(t)) return 0;
    // Blanks only around the number; one sign in front; digits with at most one separator.
    static const QRegularExpression forma(QStringLiteral("^ *-?(\\d+(,\\d*)?|,\\d+) *$"));
    if (!forma.match(t).hasMatch()) return 0;
    QString c = recortado;
    c.replace(kDecimal, u'.');
    bool ok = false;
    const double v = c.toDouble(&ok);
    return ok ? v : 0;
}

int FuncionesTexto::TextoToEntero(const QString& texto) {
    const QString t = sinMiles(texto).trimmed();
    if (t.isEmpty()) return 0;
    bool completo = false;
    qint64 leidos = 0;
    const qint64 v = leeEntero(t, completo, leidos);
    return static_cast<int>(completo ? v : leidos);
}

double FuncionesTexto::VarToReal(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return 0;
    switch (valor.typeId()) {
    case QMetaType::QString:
        return TextoToReal(valor.toString());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return valor.toDouble();
    default:
        break;
    }
    bool ok = false;
    const double v = valor.toDouble(&ok);
    return ok ? v : 0;
}

double FuncionesTexto::VarToReal(const fb::Value& valor) {
    if (valor.isNull()) return 0;
    if (valor.isDouble() || valor.isInteger()) return valor.asDouble();
    if (valor.isString()) return TextoToReal(valor.asString());
    if (valor.isBoolean()) return valor.asBoolean() ? 1 : 0;
    return 0;
}

bool FuncionesTexto::EsNumero(const QString& texto) {
    return soloCaracteresNumero(sinMiles(texto));
}

QString FuncionesTexto::RealToSQL(double valor) {
    if (valor == 0) return QStringLiteral("0");
    // Four decimals rounded as the system rounds amounts, then a point for SQL.
    const double r = std::fabs(valor) < 1e11 ? Redondea(valor, 4) : valor;
    return corta(QString::number(r + 0.0, 'f', 4));
}

qint64 FuncionesTexto::HexToInt(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 16)
        throw ErrorConversion(QStringLiteral("'%1' no es un número hexadecimal válido").arg(texto));
    quint64 v = 0;
    for (QChar c : t) {
        const int d = valorHex(c);
        if (d < 0)
            throw ErrorConversion(
                QStringLiteral("'%1' no es un número hexadecimal válido").arg(texto));
        v = v * 16 + static_cast<quint64>(d);
    }
    return static_cast<qint64>(v);
}

QString FuncionesTexto::IntToHex2(qint64 valor) {
    static const char* const digitos = "0123456789ABCDEF";
    QString r;
    while (valor > 0) {
        r.prepend(QChar(digitos[valor % 16]));
        valor /= 16;
    }
    return r;
}

QString FuncionesTexto::Binario(int digito) {
    if (digito < 0 || digito > 127) return QString();
    return QString::number(digito, 2).rightJustified(7, u'0');
}

// ---------------------------------------------------------------------------------------------
// Rounding

double FuncionesTexto::Redondea(double valor, int decimales) {
    if (valor == 0) return 0;
    if (!std::isfinite(valor)) return valor;
    decimales = std::clamp(decimales, 0, 6);
    const double magnitud = std::fabs(valor);
    // Past 15 integer digits the writing has no decimals left to round.
    if (magnitud >= 1e15) return decimales == 0 ? std::round(valor) : valor;

    // Half away from zero on the decimal digits of the value written with 15 significant
    // digits: a value stored just below a half (1.005) reads as the half it stands for, and an
    // amount that already has the decimals asked for keeps every digit at any size the 15-digit
    // writing holds (adding the half before writing would let the 15th digit carry at 10^14).
    char buf[40];
    const auto escrito = std::to_chars(buf, buf + sizeof buf, magnitud, std::chars_format::scientific, 14);
    // "d.dddddddddddddde+XX": fifteen digits, the first one worth 10^exponente.
    char cifras[15];
    cifras[0] = buf[0];
    std::copy(buf + 2, buf + 16, cifras + 1);
    int exponente = 0;
    std::from_chars(buf + 18, escrito.ptr, exponente);
    if (buf[17] == '-') exponente = -exponente;

    // Digits worth at least 10^-decimales are kept; the next one decides.
    const int guardadas = exponente + decimales + 1;
    if (guardadas >= 15) {
        double escritoLeido = magnitud;
        std::from_chars(buf, escrito.ptr, escritoLeido);
        return valor < 0 ? -escritoLeido : escritoLeido;
    }
    qint64 entero = 0;
    for (int i = 0; i < guardadas; ++i) entero = entero * 10 + (cifras[i] - '0');
    if (guardadas >= 0 && cifras[guardadas] >= '5') ++entero;
    if (entero == 0) return 0;
    // The integer over the scale, both exact, so the quotient is the double nearest the result.
    double escala = 1;
    for (int i = 0; i < decimales; ++i) escala *= 10;
    const double resultado = static_cast<double>(entero) / escala;
    return valor < 0 ? -resultado : resultado;
}

qint64 FuncionesTexto::RedondeaEntero(double valor) {
    return static_cast<qint64>(Redondea(valor, 0));
}

double FuncionesTexto::Absoluto(double valor) { return valor >= 0 ? valor : valor * -1; }

// ---------------------------------------------------------------------------------------------
// Texts

QString FuncionesTexto::Reemplaza(const QString& texto, const QString& buscado,
                                  const QString& nuevo) {
    if (buscado.isEmpty()) return texto;
    QString r = texto;
    return r.replace(buscado, nuevo, Qt::CaseSensitive);
}

QStringList FuncionesTexto::SeparaCadena(const QString& texto, QChar separador) {
    return texto.split(separador, Qt::KeepEmptyParts);
}

QString FuncionesTexto::UneCadena(const QStringList& lista, QChar separador) {
    return lista.join(separador);
}

QString FuncionesTexto::Derecha(const QString& texto, int cuantos) {
    return cuantos <= 0 ? QString() : texto.right(cuantos);
}

QString FuncionesTexto::RellenaIzquierda(const QString& texto, int ancho, QChar relleno) {
    return texto.rightJustified(ancho, relleno);
}

QString FuncionesTexto::Repite(QChar caracter, int cuantos) {
    return cuantos >= 2 ? QString(cuantos, caracter) : QString();
}

QString FuncionesTexto::RepiteCaracter(QChar caracter, int cuantos) {
    return cuantos > 0 ? QString(cuantos, caracter) : QString();
}

QString FuncionesTexto::CentraTexto(const QString& texto, int ancho, QChar relleno) {
    const QString t = texto.trimmed();
    const int margen = (ancho - static_cast<int>(t.size())) / 2;
    return (Repite(relleno, margen) + t + Repite(relleno, 50)).left(std::max(ancho, 0));
}

int FuncionesTexto::Posicion(const QString& buscado, const QString& texto) {
    if (buscado.isEmpty()) return 0;
    return static_cast<int>(texto.indexOf(buscado, 0, Qt::CaseSensitive)) + 1;
}

QString FuncionesTexto::CopiaCadena(const QString& texto) { return corta(texto); }

namespace {

QChar separadorLista(QChar c) { return c.unicode() == 0 ? QChar(u'|') : c; }

// The walk of the separated lists: the first character is looked at twice (as position 0, read
// as position 1) and the last one never, so callers' item counts stay as they always were.
// 'alcanzar' > 0 stops at the separator that brings the count to it and gives its 1-based position.
int recorreSeparadores(const QString& t, QChar sep, int alcanzar, int* posicion) {
    int cuenta = 0;
    const int n = static_cast<int>(t.size());
    for (int i = 0; i < n; ++i) {
        const int p = std::max(i, 1);  // 1-based position examined
        if (t[p - 1] == sep) {
            ++cuenta;
            if (alcanzar > 0 && cuenta == alcanzar) {
                if (posicion) *posicion = p;
                return cuenta;
            }
        }
    }
    return cuenta;
}

}  // namespace

QString FuncionesTexto::SacaValor(const QString& texto, int item, QChar separador) {
    const QChar sep = separadorLista(separador);
    QString t = texto.trimmed();
    if (item > 1) {
        int posicion = 0;
        if (recorreSeparadores(t, sep, item - 1, &posicion) == item - 1 && posicion > 0)
            t = t.mid(posicion);
    }
    if (!t.contains(sep)) return t;
    if (t.startsWith(sep)) t.remove(0, 1);
    return t.left(t.indexOf(sep));
}

int FuncionesTexto::CuentaValor(const QString& texto, QChar separador) {
    return recorreSeparadores(texto, separadorLista(separador), 0, nullptr);
}

QString FuncionesTexto::PosicionesEnLista(const QString& piezas, const QStringList& nombres) {
    QStringList posiciones;
    for (const QString& pieza : corta(piezas).split(u',', Qt::KeepEmptyParts)) {
        const QString buscada = pieza.toUpper();
        if (buscada.isEmpty()) continue;
        for (int i = 0; i < nombres.size(); ++i) {
            if (nombres[i].toUpper().contains(buscada)) {
                posiciones << QString::number(i + 1);
                break;
            }
        }
    }
    return corta(posiciones.join(u','));
}

QString FuncionesTexto::PosicionesEnStringList(const QString& piezas, const QStringList& nombres) {
    return PosicionesEnLista(piezas, nombres);
}

bool FuncionesTexto::HayCampo(const QStringList& campos, const QString& campo) {
    const QString buscado = corta(campo).toUpper();
    for (const QString& c : campos)
        if (c.toUpper() == buscado) return true;
    return false;
}

bool FuncionesTexto::HayCampo(const fb::DataSet& dataSet, const QString& campo) {
    return HayCampo(dataSet.fieldNames(), campo);
}

// ---------------------------------------------------------------------------------------------
// Document numbers and codes

QString FuncionesTexto::SiguienteDocumento(const QString& documento) {
    QString s = documento.isEmpty() ? QStringLiteral("0") : documento;
    if (TextoToReal(s.mid(1, 5)) == 0) s += u'0';
    const qint64 contador = enteroEstricto(s.mid(1, 5));
    if (contador >= 99999)
        throw ErrorSerieAgotada(
            QStringLiteral("La serie %1 ha llegado a su último número (%1%2), no se puede "
                           "numerar otro documento en ella ...")
                .arg(s.left(1), s.mid(1, 5)));
    return corta(s.left(1) + (QStringLiteral("00000") + QString::number(contador + 1)).right(5));
}

QString FuncionesTexto::SiguienteDocumentoSerie(const QString& codigo) {
    const qint64 contador = enteroEstricto(codigo.mid(4, 5));
    return corta(codigo.left(4) +
                 (QStringLiteral("00000") + QString::number(contador + 1)).right(5));
}

QString FuncionesTexto::FormateaDocumento(const QString& codigo) {
    return corta(codigo.left(4) + (QStringLiteral("0000000") + codigo.mid(4, 10)).right(5));
}

QString FuncionesTexto::CompletaDocumento(const QString& codigo) {
    return corta(codigo.left(4) + (QStringLiteral("00000") + codigo.mid(4, 5)).right(5));
}

QString FuncionesTexto::SiguienteCodigo(const QString& codigo, int prefijo, int ancho) {
    prefijo = std::max(prefijo, 0);
    ancho = std::clamp(ancho, 0, 9);
    const qint64 contador = TextoToEntero(codigo.mid(prefijo, ancho));
    // At its maximum the counter comes out as all zeros; callers look for a free code then.
    const QString escrito = QString::number(contador + 1000000001LL);
    return corta(codigo.left(prefijo) + Derecha(escrito, ancho));
}

QString FuncionesTexto::SiguienteNumero(const QString& numero, int ancho) {
    const double siguiente = std::round(TextoToReal(numero) + 1);
    // The mask of '#' writes nothing for zero.
    const QString escrito = siguiente == 0 ? QString() : QString::number(siguiente, 'f', 0);
    return Derecha(escrito, ancho);
}

// ---------------------------------------------------------------------------------------------
// Message boxes

void FuncionesTexto::MensajeAviso(const QString& texto) {
    core::mensaje(core::TipoMensaje::Aviso, corta(texto), core::Botones::Ok,
                  QStringLiteral("Aviso"));
}

void FuncionesTexto::MensajeError(const QString& texto) {
    core::mensaje(core::TipoMensaje::Error, corta(texto), core::Botones::Ok,
                  QStringLiteral("Error"));
}

void FuncionesTexto::MensajeConfirmacion(const QString& texto) {
    core::mensaje(core::TipoMensaje::Confirmacion, corta(texto), core::Botones::Ok,
                  QStringLiteral("Confirmación"));
}
