/*
 * Gathers the payment-method card's rules. It has fixed selector lists held as function-local
 * statics, the percentage check over the instalment texts, keyboard hints and the save's checks.
 * Codes are handled through TDMFactu: SalidaCodigo runs when the code field is left, and Libera
 * runs before saving. EscribeSelectores copies the selector texts into the data set's fields.
 */
#include "ClienteServidor/Facturacion/tables/ReglasFormasPago.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"

// This is the last item of MediosPago and the text PorcentajesValidos compares against, so both
// always use the same string.
const QString ReglasFormasPago::Mixto = QStringLiteral("Mixto");

const QStringList& ReglasFormasPago::MediosPago() {
    static const QStringList medios{QStringLiteral("Recibo"),          QStringLiteral("Talón"),
                                    QStringLiteral("Pagaré"),          QStringLiteral("Efectivo"),
                                    QStringLiteral("Transferencia"),   QStringLiteral("Letra Aceptada"),
                                    QStringLiteral("Carta Pago"),      QStringLiteral("Giro"),
                                    QStringLiteral("Confirming"),      QStringLiteral("Efectivo Mostrador"),
                                    QStringLiteral("Tarjeta Crédito"), QStringLiteral("Norma 34"),
                                    QStringLiteral("Nómina"),          QStringLiteral("Vale Devolución"),
                                    QStringLiteral("Invitación"),      QStringLiteral("A Fin Mes"),
                                    QStringLiteral("Albarán"),         QStringLiteral("Cheque Gourmet"),
                                    QStringLiteral("A Crédito"),       Mixto};
    return medios;
}

const QStringList& ReglasFormasPago::ListasRecibo() {
    static const QStringList l{QStringLiteral("No"), QStringLiteral("Si"), QStringLiteral("Nc")};
    return l;
}

const QStringList& ReglasFormasPago::RecibeDocumentos() {
    static const QStringList l{QStringLiteral("No"), QStringLiteral("Si")};
    return l;
}

const QStringList& ReglasFormasPago::SiNo() {
    static const QStringList l{QStringLiteral("Si"), QStringLiteral("No")};
    return l;
}

double ReglasFormasPago::SumaPorcentajes(const QStringList& textos) {
    // The running sum in extended precision is what makes 33,33 + 33,33 + 33,34 come out at 100.
    long double suma = 0;
    for (const QString& t : textos) {
        // Blank texts count as zero; any other text goes through TextoToReal.
        const double valor = t.trimmed().isEmpty() ? 0.0 : TIBFunciones::TextoToReal(t);
        suma += valor;
    }
    return static_cast<double>(suma);
}

bool ReglasFormasPago::PorcentajesValidos(const QStringList& textos, const QString& medio) {
    // A Mixto payment skips the sum check altogether.
    if (medio == Mixto) return true;
    // The comparison is exact, so a sum of 99.99 or 100.01 fails.
    return SumaPorcentajes(textos) == 100.0;
}

bool ReglasFormasPago::EmiteDocumento(const QString& medio) { return medio == u"Talón" || medio == u"Pagaré"; }

bool ReglasFormasPago::SaltaAlUltimo(int vencimiento, const QString& dia) {
    // Only instalments 2 to 8 qualify. For example, instalment 5 with a day that reads 0 gives
    // true, while instalment 1 or 9 never does.
    return vencimiento >= 2 && vencimiento <= 8 && TIBFunciones::TextoToEntero(dia.trimmed()) == 0;
}

ReglasFormasPago::Fallo ReglasFormasPago::Valida(const QStringList& porcentajes, const QString& medio,
                                                 const QString& nombre, const QString& codigo) {
    // The percentage check comes first, so a bad sum is reported even when the name and code are
    // also empty.
    if (!PorcentajesValidos(porcentajes, medio)) return Fallo::Porcentajes;
    if (nombre.trimmed().isEmpty()) return Fallo::Nombre;
    if (codigo.trimmed().isEmpty()) return Fallo::Codigo;
    return Fallo::Ninguno;
}

QString ReglasFormasPago::TextoFallo(Fallo fallo) {
    switch (fallo) {
        case Fallo::Porcentajes: return QStringLiteral("El sumatorio de los % es Diferente de 100 ...");
        case Fallo::Nombre: return QStringLiteral("Nombre FormasPago InCorrecto ...");
        case Fallo::Codigo: return QStringLiteral("Código FormasPago InCorrecto ...");
        case Fallo::Ninguno: break;
    }
    return {};
}

ReglasFormasPago::ReglasFormasPago(TDMFactu& dm) : dm_(dm) {}

std::optional<QString> ReglasFormasPago::SalidaCodigo(const QString& texto) {
    // The trimmed text, read as an integer, chooses which of the cases below applies.
    const int codigo = TIBFunciones::TextoToEntero(texto.trimmed());
    try {
        if (codigo > 0) {
            if (dm_.ExisteFormaPago(codigo)) {
                core::mensaje(core::TipoMensaje::Error, QStringLiteral("Forma de Pago ya Existe ..."));
                return std::nullopt;
            }
            // A free positive code is returned as the original, untrimmed text.
            return texto;
        }
        // A code that reads 0 is replaced by a code that GeneraCodigoFormaPago generates.
        if (codigo == 0) return QString::number(dm_.GeneraCodigoFormaPago());
    } catch (const fb::Error& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        qCWarning(lcTablas) << "Código de forma de pago sin comprobar:" << e.message();
        core::mensaje(core::TipoMensaje::Error, e.message());
        return std::nullopt;
    }
    return texto;  // a negative code stays as typed
}

QString ReglasFormasPago::Libera(const QString& codigo) {
    int c = TIBFunciones::TextoToEntero(codigo.trimmed());
    while (dm_.ExisteFormaPago(c)) ++c;
    return QString::number(c);
}

void ReglasFormasPago::EscribeSelectores(TIBDataGet& formas, const QString& medio, const QString& lista,
                                         const QString& recibe, const QString& contabiliza) {
    formas.fieldByName(QStringLiteral("MedioPago")).setString(medio);
    formas.fieldByName(QStringLiteral("ListaRecibo")).setString(lista);
    formas.fieldByName(QStringLiteral("RecibeDocumento")).setString(recibe);
    // An empty Contabiliza gets SiNo's first item, "Si". The other three fields are written
    // exactly as given, even when empty.
    formas.fieldByName(QStringLiteral("Contabiliza")).setString(contabiliza.isEmpty() ? SiNo().first() : contabiliza);
}
