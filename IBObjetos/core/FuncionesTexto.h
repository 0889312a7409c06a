// Text, number and document-number utilities of the shared utility component, and its three
// message boxes. Everything is static and stateless; the number format is the system's own
// ("," decimal, "." thousands), never the machine's locale.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

namespace fb {
class DataSet;
class Value;
}  // namespace fb

class FuncionesTexto {
public:
    // Raised where a text must be a number and is not (strict counters, hexadecimal digits,
    // impossible dates and times); the caller's general error handling shows the message.
    class ErrorConversion : public std::runtime_error {
    public:
        explicit ErrorConversion(const QString& mensaje);
        const QString& mensaje() const { return mensaje_; }

    private:
        QString mensaje_;
    };

    // Raised when a document series has no number left: wrapping would reuse the first one.
    class ErrorSerieAgotada : public std::runtime_error {
    public:
        explicit ErrorSerieAgotada(const QString& mensaje);
        const QString& mensaje() const { return mensaje_; }

    private:
        QString mensaje_;
    };

    // Conversions between texts and numbers.
    static double TextoToReal(const QString& texto);
    // A "Si"/"No" switch of the configuration or a table: on when it reads "Si", blanks aside.
    static bool EsSi(const QString& valor) { return valor.trimmed() == QLatin1String("Si"); }
    static int TextoToEntero(const QString& texto);
    static double VarToReal(const QVariant& valor);
    static double VarToReal(const fb::Value& valor);
    static bool EsNumero(const QString& texto);
    static QString RealToSQL(double valor);
    static qint64 HexToInt(const QString& texto);
    static QString IntToHex2(qint64 valor);
    static QString Binario(int digito);

    // Rounding.
    static double Redondea(double valor, int decimales);
    static qint64 RedondeaEntero(double valor);
    static double Absoluto(double valor);

    // Texts.
    static QString Reemplaza(const QString& texto, const QString& buscado, const QString& nuevo);
    static QStringList SeparaCadena(const QString& texto, QChar separador);
    static QString UneCadena(const QStringList& lista, QChar separador);
    static QString Derecha(const QString& texto, int cuantos);
    static QString RellenaIzquierda(const QString& texto, int ancho, QChar relleno);
    static QString Repite(QChar caracter, int cuantos);
    static QString RepiteCaracter(QChar caracter, int cuantos);
    static QString CentraTexto(const QString& texto, int ancho, QChar relleno);
    static int Posicion(const QString& buscado, const QString& texto);
    static QString CopiaCadena(const QString& texto);
    static QString SacaValor(const QString& texto, int item, QChar separador = QChar(u'|'));
    static int CuentaValor(const QString& texto, QChar separador);
    static QString PosicionesEnLista(const QString& piezas, const QStringList& nombres);
    static QString PosicionesEnStringList(const QString& piezas, const QStringList& nombres);
    static bool HayCampo(const fb::DataSet& dataSet, const QString& campo);
    static bool HayCampo(const QStringList& campos, const QString& campo);

    // Document numbers and codes.
    static QString SiguienteDocumento(const QString& documento);
    static QString SiguienteDocumentoSerie(const QString& codigo);
    static QString FormateaDocumento(const QString& codigo);
    static QString CompletaDocumento(const QString& codigo);
    static QString SiguienteCodigo(const QString& codigo, int prefijo, int ancho);
    static QString SiguienteNumero(const QString& numero, int ancho);

    // Message boxes: each shows one OK button and returns when the user closes it.
    static void MensajeAviso(const QString& texto);
    static void MensajeError(const QString& texto);
    static void MensajeConfirmacion(const QString& texto);

    // Short texts of the original were cut at this length.
    static constexpr int LongitudCorta = 255;
};
