// A column chosen from another dataset: the list shows ListField of the rows of ListSource, and
// choosing a row writes its KeyField into the column. Insert asks the form for a new row
// (ParaInsertar).
#pragma once

#include <QPointer>

#include "IBObjetos/ui/ControlesComunesCombo.h"

class EnlaceCampo;
#include "IBObjetos/core/FuenteDatos.h"

class TIBDBSubeComboGet : public ComboGet {
    Q_OBJECT
public:
    explicit TIBDBSubeComboGet(QWidget* parent = nullptr);

    // Published, besides the common ones (PintaEtiqueta starts False here).
    TNotifyEvent ParaInsertar;  // the Insert key

    void PonDataSource(FuenteDatos* fuente);
    FuenteDatos* DataSource() const;
    void PonDataField(const QString& campo);
    QString DataField() const;
    EnlaceCampo* Enlace() const { return enlace_; }

    // The dataset the choices come from, its key column and the column shown.
    void PonListSource(FuenteDatos* fuente);
    FuenteDatos* ListSource() const { return lista_; }
    QString KeyField;
    QString ListField;

    // Once the form has set the properties: the choices and the caption label.
    void Loaded();
    // Reads the choices again from the list's dataset (it must be browsing).
    void CargaLista();

protected:
    bool TextoEtiqueta(QString& texto) const override;
    bool TeclaAbajo(QKeyEvent* e) override;

private:
    void Carga();
    void Elegido(int indice);

    EnlaceCampo* enlace_;
    QPointer<FuenteDatos> lista_;
    bool cargando_ = false;
};
