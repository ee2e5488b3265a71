# The application shell: components and controls, forms built from their stored descriptions
# through the class registry, the application and the run-time support around a program.
target_sources(vcl PRIVATE
  ClassInfo.cpp
  ClassRegistry.cpp
  PublishedTable.cpp
  TApplication.cpp
  TComponent.cpp
  TControl.cpp
  TForm.cpp
  TGraphicControl.cpp
  TIcon.cpp
  TWinControl.cpp
  form_builder.cpp
  library_classes.cpp
  run_program.cpp
  stored_value.cpp
)
target_link_libraries(vcl PUBLIC ui vcl_readers)
