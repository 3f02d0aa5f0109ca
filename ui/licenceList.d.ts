/** The licence list the build generates (tools/licenceListPlugin.ts). */
declare module 'virtual:licence-list' {
  const list: import('./dialogs/licenceList').LicenceList;
  export default list;
}
