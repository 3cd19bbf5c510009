object StoredPageBase: TStoredPageBase
  Left = 10
  Top = 10
  Width = 300
  Height = 200
  object psStore: TmoxPropStorage
    StoredProps.Strings = (
      'Left'
      'Top')
  end
end
