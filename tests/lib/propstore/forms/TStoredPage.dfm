inherited StoredPage: TStoredPage
  Caption = 'Stored page'
  OnShow = FormShow
end
