// Columns by field name, cell painting, fitting, the line buffer and freezing: members of
// TIBGridGet, included inside its class body. Field names and titles are compared without
// regard to case; with no columns every column operation does nothing.

    // ---- columns by field name
    int IndiceColumna(const QString& campo) const;  // first column of the field, -1 for none
    bool EsColumnaVisible(const QString& campo) const;
    void MuestraColumna(const QString& campo);
    void OcultaColumna(const QString& campo);
    // Every column of the field shown (with that width unless 0); the column formats rebuilt.
    void MuestraColumnaAncho(const QString& campo, quint16 ancho);
    // Hides the dataset's fields of that name, and so their columns.
    void OcultaCampo(const QString& campo);
    void BorraColumna(const QString& campo);
    void BorraColumnaTitulo(const QString& titulo);
    void SeleccionaColumnaTitulo(const QString& titulo);  // the last column with that title
    // Makes the field's column current and stops a column move under way there.
    void SeleccionaCampo(const QString& campo);
    void PonTituloColumna(const QString& campo, const QString& titulo);
    void PonValorGuardado(const QString& campo, const QString& valor);
    // Valid: the current field's edit text is one of the current column's pick-list entries.
    void ValidaListaColumna();
    // Titles from the dataset's field declarations once the grid is loaded: "." captions take
    // the declared label; a grid without columns gets one per declaration.
    void TitulosAlCargar();

    // ---- painting: zero amounts left empty, negatives in red with RojoNegativo
    void PintaCelda(QObject* Sender, QPainter* Canvas, const QRect& Rect, int DataCol, TColumn* Column,
                    const QStyleOptionViewItem& State);

    // ---- fitting into the parent; ColumnaAjuste names the column that takes the spare width
    QString ColumnaAjuste;
    void AjustaTamano();

    // ---- the grid's own buffer of copied lines (Ctrl+C, Ctrl+X, Ctrl+V)
    QStringList LineasCopiadas;
    TNotifyEvent AlCopiarLineas, AlCortarLineas, AlPegarLineas;  // replace the grid's own
    // The warning box with No and OK, then copy (Qt::Key_C), cut (Qt::Key_X) or paste (Qt::Key_V).
    void ConfirmaYEjecutaBuffer(int tecla);
    void CopiaLineas();
    void CortaLineas();
    // Pastes the buffer only when every line fits the dataset's fields; a failed post stops it
    // and says how many lines went in. The grid always ends attached to its data source.
    void PegaLineas();

    // ---- freezing: one grid at a time shows a still picture and leaves its dataset alone
    void Congela();
    void Descongela();
    bool Congelado() const;
    // The data source a frozen grid gives back when it thaws.
    QPointer<FuenteDatos> FuenteCongelada;
