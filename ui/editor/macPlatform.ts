/** The platform name the web view reports ("MacIntel", "Linux x86_64", …); empty outside a browser. */
export function platformName(): string {
  return typeof navigator === 'undefined' ? '' : navigator.platform;
}

/** Whether a platform name is a Mac's: Mac web views report names that begin with "Mac". */
export function isMacPlatform(name: string = platformName()): boolean {
  return name.startsWith('Mac');
}
