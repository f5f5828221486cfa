<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8"/>
  <xsl:template match="/KSPRO">
    <html>
      <head><title>Viewer options</title><link rel="stylesheet" href="../kspro_style.css"/></head>
      <body>
        <h1>Viewer options</h1>
        <p>Name: <xsl:value-of select="Name"/></p>
        <a href="KSPro:GoViewerOptions">3D options</a>
        <a href="other page.xml">Other</a>
        <a href="javascript:alert('x')">Script</a>
        <form action="KSPro:Save3DViewerOptions" method="get">
          <select name="Units">
            <option value="Millimeters"><xsl:if test="Units='Millimeters'"><xsl:attribute name="selected">selected</xsl:attribute></xsl:if>Millimeters</option>
            <option value="Inches"><xsl:if test="Units='Inches'"><xsl:attribute name="selected">selected</xsl:attribute></xsl:if>Inches</option>
          </select>
          <input type="text" name="DecimalPlaces" value="2"/>
          <select name="AutoZoom">
            <option value="true"><xsl:if test="AutoZoom='1'"><xsl:attribute name="selected">selected</xsl:attribute></xsl:if>Yes</option>
            <option value="false"><xsl:if test="AutoZoom='0'"><xsl:attribute name="selected">selected</xsl:attribute></xsl:if>No</option>
          </select>
          <input type="checkbox" name="Grid" value="true"/>
          <input type="submit" name="Save" value="Save"/>
        </form>
        <script>document.title = 'ran';</script>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
