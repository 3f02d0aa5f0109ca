/** One open-source component the application is built from. */
export interface LicenceEntry {
  name: string;
  version: string;
  license: string;
  /** An index into the list's texts, or −1 when the list carries no text for it. */
  text: number;
  /** Where its source and licence can be found; may be empty. */
  url: string;
}

export interface LicenceList {
  entries: LicenceEntry[];
  texts: string[];
}

/** The list, generated when the application is built, as a script of its own loaded on first use; empty when it fails to load. */
export async function loadLicenceList(): Promise<LicenceList> {
  try {
    const list = (await import('virtual:licence-list')).default;
    return list;
  } catch (error) {
    console.error('The licence list did not load:', error);
    return { entries: [], texts: [] };
  }
}
