// The field dialog of the designer ("Propiedades Componentes Diseños Documentos"): the page part,
// the source and field of the print query a placed field prints, its picture, alignment, title
// and grid cell. It edits the object in place on "Grabar"; the "Font" button changes the font at
// once.
#pragma once

#include <QDialog>
#include <QFont>
#include <functional>

#include "ClienteServidor/Facturacion/designs/ControlesPropiedades.h"
#include "ClienteServidor/Facturacion/designs/DialogosDiseno.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TIBObjetoDisenos;

class THPROPIEDADESCAMPOS : public QDialog {
    Q_OBJECT
public:
    explicit THPROPIEDADESCAMPOS(QWidget* parent = nullptr);
    ~THPROPIEDADESCAMPOS() override;

    // The pictures a field may take, in the order offered.
    static QStringList Pictures();
    // The title a field gets from its source: two blanks, the field, "<-" and the source.
    static QString Titulo(const QString& campo, const QString& fuente);

    QString Genero;
    QString Documento;
    QFont Fuente;  // the object's font as the dialog took it
    TPapelImpresora Papel = piA4;

    // The columns of a source; the print query's by default. Tests put a list here.
    std::function<QStringList(const QString& fuente)> ListaCampos;
    EleccionFuentes Fuentes;

    QComboBox* CParte = nullptr;
    QComboBox* CTabla = nullptr;
    QComboBox* CCampos = nullptr;
    QComboBox* CPicture = nullptr;
    QComboBox* CJustificado = nullptr;
    QLineEdit* ETitulo = nullptr;
    QSpinBox* UColumna = nullptr;
    QSpinBox* UFila = nullptr;
    QSpinBox* UAnchura = nullptr;
    QPushButton* BFuente = nullptr;
    QPushButton* BOk = nullptr;
    QPushButton* BCancelar = nullptr;

    // The controls from the object and the design it belongs to.
    void Prepara(TIBObjetoDisenos& objeto, const ContextoDiseno& contexto);
    // The sources of the chosen part, the first chosen, with its fields.
    void CParteChange();
    // The columns of a source in the field list, the first chosen.
    void CargaCampos(const QString& fuente);
    void CTablaChange();
    void CCamposChange();
    void BFuenteClick();
    void BOkClick();

private:
    void RellenaFuentes();
    void PonTitulo();

    TIBObjetoDisenos* objeto_ = nullptr;
};
