// The issued receipts of the period, from the first of January on, paged by due date, with the
// customer's name of the receipt under the cursor. Esc closes with Cancel.
#pragma once

#include <QStringList>

#include "ClienteServidor/Facturacion/utilidades/PestanaVarios.h"

class QLineEdit;
class TIBDataSource;
class TIBGridGet;

class PestanaRecibos : public PestanaVarios {
    Q_OBJECT
public:
    explicit PestanaRecibos(THVARIOSFACTURACION& Forma);
    ~PestanaRecibos() override;

    // The statement of the list; its start date goes in as the parameter InVencimiento.
    static QStringList SentenciaRecibos();
    // The first day of the period ("2014": 01/01/2014).
    static QDate InicioPeriodo(const QString& Periodo);

    TIBDataSource* SRecibos = nullptr;
    TIBGridGet* BRecibos = nullptr;
    QLineEdit* ENombreRecibos = nullptr;

    // Opens the list on the receipts dataset; a database error is shown and leaves it empty.
    void CargaRecibos();
    // The customer's name of the current receipt ("" for none).
    void PintaNombre();

    void Activada() override;
};
