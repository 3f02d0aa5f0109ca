/** The release's version number, written into the files that name the program that made them. */
export { version as appVersion } from '../../package.json';
