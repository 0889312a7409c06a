// The process-menu strip along the top of the business forms: a caption button, a list of the
// captions of the form's actions, and an "Ir a " button. Choosing an entry runs the action whose
// text matches it regardless of case. The main window drops the list (F9, Alt) and preselects a
// process through DespliegaLista and EjecutaAccion.
#pragma once

#include <QFrame>
#include <QPointer>
#include <QStringList>

class QAction;
class QToolButton;
class TIBComboBox;

class TIBMenuCombo : public QFrame {
    Q_OBJECT
public:
    explicit TIBMenuCombo(QWidget* parent = nullptr);

    // Published.
    QString Etiqueta = QStringLiteral("&Menu");  // the caption button's text
    // Whose actions the entries name: a widget's actions (the form), an action group's, or else
    // the actions that are direct children of the object.
    QPointer<QObject> ActionList;
    QStringList Items;        // one action text per entry
    quint16 RestaAncho = 0;   // taken off the list's width; non-zero also hides "Ir a "

    // Once the form has set the properties: sizes and places the parts and fills the list. Runs
    // by itself before the first show when the form has not called it.
    void Loaded();

    // Runs the first action whose text equals the caption regardless of case, after showing its
    // entry; nothing when none matches or there is no ActionList.
    void EjecutaAccion(const QString& caption);
    // Drops the list down.
    void DespliegaLista();
    // The large variant for touch screens.
    void AgrandaLetra();

    QToolButton* BotonEtiqueta() const { return etiqueta_; }
    TIBComboBox* Lista() const { return lista_; }
    QToolButton* BotonIrA() const { return irA_; }
    QList<QAction*> Acciones() const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Coloca();

    QToolButton* etiqueta_;
    TIBComboBox* lista_;
    QToolButton* irA_;
    bool cargado_ = false;
};
