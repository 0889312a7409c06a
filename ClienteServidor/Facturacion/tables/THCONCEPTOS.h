// The journal-concept card "Mantenimiento Conceptos": one row of Conceptos, which the caller has
// put into insert or edit, with the norm-43 classes it stands for in a check list; modal, saved
// through the family save (a taken code is refused, not raised). The rules are in ReglasConceptos.
#pragma once

#include <QVector>
#include <memory>

#include "ClienteServidor/Facturacion/tables/FichaFamilia.h"

class QListWidget;
class ReglasConceptos;

class THCONCEPTOS : public FichaFamilia {
    Q_OBJECT
public:
    explicit THCONCEPTOS(QWidget* parent = nullptr);
    ~THCONCEPTOS() override;

    // Components.
    QWidget* TBancarios = nullptr;
    QListWidget* LCodigosBancarios = nullptr;  // "Códigos Bancarios"
    TIBBoton* BAvPag = nullptr;

    // The ticks of the check list, item 0 first.
    QVector<bool> Marcas() const;
    // Choosing an item toggles its tick.
    void CambiaMarca(int item);

protected:
    bool Valida() override;
    QString CodigoGrabacion() override;
    PasosGrabacion Pasos() override;
    void Grabado(const QString& codigo) override;
    void SalidaCodigo() override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    QWidget* CreaBancarios();
    void CargaMarcas();

    std::unique_ptr<ReglasConceptos> reglas_;
};
