// The rules of the supplier card without its window: what leaving or confirming its fields does to
// the row, and the save. They work on the current row of the shared accounts dataset, which the
// caller put into insert or edit; each refusal has told the user already when it returns.
#pragma once

#include <QString>
#include <QStringList>

#include "ClienteServidor/Facturacion/negocio/maestros/RutinasCuenta.h"

class TDMFactu;
struct TRegistroAp;
class TIBDataGet;

// What the card's selectors hold when it saves (the texts of the chosen items; the identifier
// kind as the chosen index) and the text of its account-code field.
struct SeleccionProveedor {
    QString ClaveVia, DiaFijoA, DiaFijoB, DiaFijoC, Retencion, VerObservaciones, Visible, RecEquivalencia, Obsoleto;
    int TipoNif = 0;
    QString CodigoContable;
};

class ReglasProveedores {
public:
    // The ledger a new supplier's account takes unless another is typed.
    static const QString MayorProveedores;

    enum class Resultado { Grabado, FaltaDenominacion, FaltaCodigoCuentas, CuentaPagoIncorrecta, FalloBaseDatos };

    // Ap: the working record the rules read (period, user, roots, options).
    ReglasProveedores(TDMFactu& dm, TIBDataGet& cuentas, const TRegistroAp& Ap);

    // Leaving the number (any state): a number that reads as 0 becomes the next supplier number.
    void SalidaCodigo();
    // Leaving the account code of a new supplier: 0 or empty, the next account of "4000"; four
    // characters, the next of that ledger; longer, completed to nine and refused ("Cuenta ya
    // Existe ...", false) when it exists.
    bool SalidaCodigoContable(const QString& Texto);
    // Enter in the name of a new supplier with the hairdresser option: the ledger and the number.
    void CuentaPeluqueria();
    // Enter in the identifier with the text typed: the cleaned identifier into the row, then the
    // check, its warnings and the duplicate question. False: the focus stays in the field.
    bool CompruebaNif(const QString& Tecleado);
    // Enter in the postcode, town and province (the texts typed): the next field from earlier
    // suppliers, when they give one.
    void BuscaPoblacion(const QString& Postal);
    void BuscaProvincia(const QString& Poblacion);
    void BuscaPais(const QString& Provincia);
    // Entering the check digits: computed from the bank fields.
    void CalculaDigitoControl();
    // The drop-down of earlier fourth observation lines (an empty item first).
    QStringList ValoresObs4() const;

    // The save: the selectors into the row, the three checks, the row stored (a new supplier under
    // the first free number and account code), the list of suppliers reselected from it on and,
    // with "ProveedoresPG" "Si", the change notice. A refusal or a failed store leaves the row as
    // the card had it, still being inserted or edited.
    Resultado Graba(const SeleccionProveedor& s);

private:
    bool Editando() const;
    bool Insertando() const;
    QString Texto(const char* campo) const;
    void Pon(const char* campo, const QString& valor);
    // The field Campo from earlier suppliers' rows with that Clave, when Lee finds one.
    void Completa(const char* Campo, const char* Rutina, const QString& Clave,
                  QString (*Lee)(fb::Attachment&, RutinasCuenta::Vista, const QString&));
    void Reselecciona(qint32 numero);

    TDMFactu& dm_;
    const TRegistroAp& ap_;
    TIBDataGet& cuentas_;
};
