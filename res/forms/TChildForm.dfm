object ChildForm: TChildForm
  Left = 40
  Top = 30
  Width = 400
  Height = 300
  Caption = 'ChildForm'
  FormStyle = fsMDIChild
  Visible = True
  OnClose = FormClose
  OnCreate = FormCreate
  object psStore: TmoxPropStorage
    AppIniFile = dm.afAppIni
    StoredProps.Strings = (
      'Left'
      'Top'
      'Width'
      'Height')
    Version = 1
  end
end
