// The rules of the payment-method card without its window: the sixteen instalments and the sum of
// their percentages, the payment media and the other selectors, the code of a new method on leaving
// its field and at the save, and the selectors written into the row before it is saved.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TDMFactu;
class TIBDataGet;

class ReglasFormasPago {
public:
    static constexpr int Vencimientos = 16;

    // The items of the selectors, in the order shown; the stored value is the text itself.
    static const QStringList& MediosPago();
    static const QStringList& ListasRecibo();      // "Lista Recibo"
    static const QStringList& RecibeDocumentos();  // "Emite/Recibe Doc."
    static const QStringList& SiNo();              // "Contabiliza", "Visible", "Previsión"
    static const QString Mixto;

    // The percentages as shown, added in field order with the running sum in extended precision
    // and the total rounded to double; empty texts count 0.
    static double SumaPorcentajes(const QStringList& textos);
    // The sum is exactly 100, or the medium is "Mixto".
    static bool PorcentajesValidos(const QStringList& textos, const QString& medio);
    // "Talón" and "Pagaré" issue or receive a paper document.
    static bool EmiteDocumento(const QString& medio);
    // Enter in the days of instalments 2 to 8 with no day typed jumps to the last percentage.
    static bool SaltaAlUltimo(int vencimiento, const QString& dia);

    // The first check of the save that fails, in the order the save runs them.
    enum class Fallo { Ninguno, Porcentajes, Nombre, Codigo };
    static Fallo Valida(const QStringList& porcentajes, const QString& medio, const QString& nombre,
                        const QString& codigo);
    static QString TextoFallo(Fallo fallo);

    explicit ReglasFormasPago(TDMFactu& dm);

    // Leaving the code field of a new method: a positive code already taken is told ("Forma de
    // Pago ya Existe ...") and gives nothing; a code that reads 0 gives the next free code; any
    // other code is kept. A database error is told and gives nothing.
    std::optional<QString> SalidaCodigo(const QString& texto);
    // The code a new method is saved under: the typed one raised past the codes taken meanwhile.
    // Database errors reach the caller.
    QString Libera(const QString& codigo);

    // The selectors' texts into the row being saved: the medium, the listing and the document as
    // shown (none: empty), "Contabiliza" as shown or "Si" when it shows nothing.
    static void EscribeSelectores(TIBDataGet& formas, const QString& medio, const QString& lista, const QString& recibe,
                                  const QString& contabiliza);

private:
    TDMFactu& dm_;
};
