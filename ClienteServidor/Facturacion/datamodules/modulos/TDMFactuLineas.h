// Inside class TDMFactu: line amounts and the dataset events of the document modules.
public:
