inherited ControlsForm: TControlsForm
  Left = 50
  Top = 40
  Width = 674
  Height = 456
  Caption = 'MOX Controls'
  Constraints.MaxHeight = 456
  Constraints.MaxWidth = 674
  Constraints.MinHeight = 456
  Constraints.MinWidth = 674
  inherited psStore: TmoxPropStorage
    StoredProps.Strings = (
      'Left'
      'Top')
  end
end
