inherited ToolsForm: TToolsForm
  Left = 20
  Top = 10
  Width = 578
  Height = 304
  Caption = 'MOX Tools'
  Constraints.MaxHeight = 304
  Constraints.MaxWidth = 578
  Constraints.MinHeight = 304
  Constraints.MinWidth = 578
  inherited psStore: TmoxPropStorage
    StoredProps.Strings = (
      'Left'
      'Top')
  end
end
